#!/usr/bin/env bash
# Saves of the real binary held up or failed by strace at the system call
# that matters: another program's write just after a save is a change on
# disk, a failed directory sync is no failed save, a crash between the two
# renames keeps the old text as the backup, and a kill no handler sees in
# the middle of an overwrite in place leaves the old bytes beside the file.
. "$(dirname "$0")/lib/tmux.bash" "$@"
command -v strace >/dev/null 2>&1 || { echo "strace is not installed: skipped"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }

start_shell
# traced STRACE_ARGUMENTS FILE: qz on FILE under strace, once its text shows.
# A sanitizer build's leak check cannot run under ptrace, and would fail the
# exit.
traced() {
  type_line clear
  type_line "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null $1 $QZ $2; echo qz-exit=\$?"
  wait_flag alternate_on 1
  wait_for '^(first|ooooo)'
}
# quit: Alt+X without saving, back at the shell.
quit() {
  t send-keys -t e2e M-x
  wait_for 'Save\?'
  t send-keys -t e2e n
  wait_for '^qz-exit=0'
}

# Another program writes the file while the directory is synced: the next
# F2 asks before it would overwrite that.
printf 'first\r\n' >"$E2E_DIR/a.txt"
traced "-e trace=fsync -e inject=fsync:delay_exit=1500000:when=2" a.txt
t send-keys -t e2e -l X
t send-keys -t e2e F2
sleep 0.5
printf 'theirs\n' >"$E2E_DIR/a.txt"
wait_for '^A  L 1 ' 5
t send-keys -t e2e -l Y
t send-keys -t e2e F2
wait_for '^File changed on disk\. Overwrite\? \(Y/N\)'
t send-keys -t e2e n
cmp -s "$E2E_DIR/a.txt" <(printf 'theirs\n') || fail "their write was overwritten"
quit

# The directory sync fails: the text is written, the report says how far,
# and the window is unchanged, with no question at the next save.
printf 'first\r\n' >"$E2E_DIR/a.txt"
traced "-e trace=fsync -e inject=fsync:error=EIO:when=2" a.txt
t send-keys -t e2e -l X
t send-keys -t e2e F2
wait_for '^File saved, but the disk did not confirm its name \(press Esc\)'
cmp -s "$E2E_DIR/a.txt" <(printf 'Xfirst\r\n\032') || fail "a.txt does not hold the text"
t send-keys -t e2e Escape
wait_for '^A  L 1 '
t send-keys -t e2e -l Y
t send-keys -t e2e F2
sleep 0.5
screen | grep -q 'Overwrite?' && fail "the second save asks"
wait_for '^A  L 1 '
cmp -s "$E2E_DIR/a.txt" <(printf 'XYfirst\r\n\032') || fail "a.txt does not hold the second save"
t send-keys -t e2e M-x
wait_for '^qz-exit=0'

# Backups on; a crash after the new file took the name and before the old
# one took the backup name leaves the old text as the backup.
printf 'first\r\n' >"$E2E_DIR/a.txt"
rm -f "$E2E_DIR/a.BAK"
traced "-e trace=rename -e inject=rename:delay_exit=3000000:when=1" a.txt
t send-keys -t e2e S-F1
wait_for '^Display  Environment  File'
t send-keys -t e2e f
wait_for 'Backup-files'
t send-keys -t e2e b
wait_for 'Make \.BAK file when saving\?'
t send-keys -t e2e y
t send-keys -t e2e -l X
wait_for '^Xfirst'
t send-keys -t e2e F2
sleep 1
kill -SEGV "$(qz_pid)"
wait_for '^qz-exit=' 10
cmp -s "$E2E_DIR/a.txt" <(printf 'Xfirst\r\n\032') || fail "a.txt does not hold the new text"
cmp -s "$E2E_DIR/a.BAK" <(printf 'first\r\n') || fail "no backup holds the old text: $(ls -a "$E2E_DIR")"
ls -a "$E2E_DIR" | grep -q '^\.qz-' && fail "a temporary file is left: $(ls -a "$E2E_DIR")"

# kill -9 in the middle of an overwrite in place: the old bytes wait in
# big.txt.qz-restore, and the next start says so.
head -c 40000 /dev/zero | tr '\0' 'o' >"$E2E_DIR/big.txt"
ln "$E2E_DIR/big.txt" "$E2E_DIR/other.txt"
cp "$E2E_DIR/big.txt" "$E2E_DIR/old.copy"
traced "-P $E2E_DIR/big.txt -e trace=pwrite64 -e inject=pwrite64:delay_exit=2000000:when=2" big.txt
t send-keys -t e2e -l N
t send-keys -t e2e F2
sleep 1
kill -KILL "$(qz_pid)"
wait_for '^qz-exit=' 10
cmp -s "$E2E_DIR/big.txt.qz-restore" "$E2E_DIR/old.copy" ||
  fail "big.txt.qz-restore does not hold the old text: $(ls -a "$E2E_DIR")"
type_line clear
start_qz big.txt
wait_for '^big\.txt\.qz-restore holds the text from before a save that was cut short'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
