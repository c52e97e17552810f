#!/usr/bin/env bash
# A crash in the middle of a save overwriting a hard-linked file in place:
# the second write is held back by strace, qz gets SIGSEGV meanwhile, and
# both names still hold the whole old text, with nothing left beside them.
. "$(dirname "$0")/lib/tmux.bash" "$@"
command -v strace >/dev/null 2>&1 || { echo "strace is not installed: skipped"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }

start_shell
head -c 40000 /dev/zero | tr '\0' 'o' >"$E2E_DIR/big.txt"
ln "$E2E_DIR/big.txt" "$E2E_DIR/other.txt"
cp "$E2E_DIR/big.txt" "$E2E_DIR/old.copy"
type_line "strace -f -o /dev/null -P $E2E_DIR/big.txt -e trace=pwrite64 -e inject=pwrite64:delay_exit=2000000:when=2 $QZ big.txt; echo qz-exit=\$?"
wait_flag alternate_on 1
wait_for '^ooooo'
t send-keys -t e2e -l N
t send-keys -t e2e C-End
t send-keys -t e2e -l E
t send-keys -t e2e F2
sleep 1
kill -SEGV "$(qz_pid)"
wait_for '^qz-exit=' 10
cmp -s "$E2E_DIR/big.txt" "$E2E_DIR/old.copy" || fail "big.txt is not the old text: $(wc -c <"$E2E_DIR/big.txt") bytes, $(tr -d o <"$E2E_DIR/big.txt" | head -c 20)"
cmp -s "$E2E_DIR/other.txt" "$E2E_DIR/old.copy" || fail "other.txt is not the old text"
ls -a "$E2E_DIR" | grep -q '^\.qz-' && fail "a temporary file is left: $(ls -a "$E2E_DIR")"
echo "1 passed, 0 failed"
