#!/usr/bin/env bash
# qz in a real alacritty under Xvfb: the editing keys that need keypad-transmit
# mode work, and after qz the terminal sends its normal bytes again.
. "$(dirname "$0")/lib/x11.bash" "$1" alacritty
# alacritty 0.11 sends keypad Enter as LF (Ctrl+J) even in keypad-transmit
# mode here, and ignores the modifiers of synthetic key events.
x11_check_editing no Return
