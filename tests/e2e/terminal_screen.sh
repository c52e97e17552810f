#!/usr/bin/env bash
# The terminal's own view of the screen: every code page 437 glyph in the
# character table, joined box lines, the block highlight, spaces as dots,
# and scheme 3 in 16 colours, in 24-bit colour and as monochrome.
. "$(dirname "$0")/lib/tmux.bash" "$@"

ESC=$'\e'
start_shell
start_qz
wait_for '^Editor for Ostrelle'

# Alt+I: all 256 bytes as their glyphs (00h a space, FFh a no-break space),
# in a frame.
t send-keys -t e2e M-i
wait_for 'ASCII value:'
table=$(screen | sed -n '2,22p' | sed 's/ *$//')
expected='      ┌──────────────────────────────────────────────────────────────────╖
      │                                                                  ║
      │   ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼  ║
      │                                                                  ║
      │   ! " # $ % & '"'"' ( ) * + , - . / 0 1 2 3 4 5 6 7 8 9 : ; < = > ?  ║
      │                                                                  ║
      │ @ A B C D E F G H I J K L M N O P Q R S T U V W X Y Z [ \ ] ^ _  ║
      │                                                                  ║
      │ ` a b c d e f g h i j k l m n o p q r s t u v w x y z { | } ~ ⌂  ║
      │                                                                  ║
      │ Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ  ║
      │                                                                  ║
      │ á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « » ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐  ║
      │                                                                  ║
      │ └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧ ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀  ║
      │                                                                  ║
      │ α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩ ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■    ║
      │                                                                  ║
      │ ASCII value:   0                                                 ║
      ╘══════════════════════════════════════════════════════════════════╝'
[ "$table" = "$expected" ] || fail "the character table differs from the code page 437 glyphs"
t send-keys -t e2e Escape
wait_gone 'ASCII value:'

# The help page's boxes in U+250x lines.
t send-keys -t e2e F1
wait_for '^Press any key to continue'
screen | grep -q '^┌─────────┼────────────────────┼─────────────────┤$' || fail "help box lines not joined"
t send-keys -t e2e Escape
wait_gone '^Press any key to continue'

# Spaces as dots (Shift+F1, Display, Dots) and the block in scheme byte 1.
t send-keys -t e2e -l 'ab cd'
t send-keys -t e2e S-F1 D D y Home F5 End
wait_for '^ab·cd'
row_sgr 1 | grep -q "^${ESC}\[97m${ESC}\[46mab·cd${ESC}\[37m${ESC}\[44m" ||
  fail "block not bright white on cyan: $(row_sgr 1 | cat -v)"
t send-keys -t e2e M-x
wait_for 'Save\?'
t send-keys -t e2e n
expect_terminal_back 0

# 24-bit colour: the VGA palette itself, light grey AAAAAA on blue 0000AA.
QZ_ENV="COLORTERM=truecolor"
start_qz
wait_for '^Editor for Ostrelle'
row_sgr 1 | grep -q "${ESC}\[38;2;170;170;170m${ESC}\[48;2;0;0;170m" ||
  fail "text rows not in the VGA colours: $(row_sgr 1 | cat -v)"
row_sgr 25 | grep -q "${ESC}\[38;2;0;0;170m${ESC}\[48;2;170;170;170mEditor for" ||
  fail "row 25 not in the VGA colours: $(row_sgr 25 | cat -v)"
t send-keys -t e2e M-x
expect_terminal_back 0

# Monochrome: no colour at all; the message line of scheme 1 is bold.
QZ_ENV="NO_COLOR=1"
start_qz
wait_for '^Editor for Ostrelle'
t capture-pane -e -p -t e2e | grep -q "${ESC}\[[34][0-9]m\|${ESC}\[38;" && fail "colours on a monochrome screen"
row_sgr 25 | grep -q "${ESC}\[1mEditor for" || fail "row 25 not bold: $(row_sgr 25 | cat -v)"
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
