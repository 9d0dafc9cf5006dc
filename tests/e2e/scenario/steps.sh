# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The end-to-end walk through Kalvet, the same on every platform: what a user
# does, and what the window must show then. Every step waits for what it
# expects (a window mapped, a text changed, a box gone), not for a fixed time.
#
# Sourced by a driver after checks.sh, wait_for.sh and on_x.sh. The driver
# sets platform (x11 or windows), form, screen_width, screen_height,
# caption_bar (how much higher the window's frame is above its client area
# than below it), screenshot, calculator_seconds (how long a calculator may
# take to start) and provides:
#   start_program        starts the program and sets window, its X window
#   error_box_text BOX   the text that the error box BOX shows
#   calculators_started  how many calculators have started so far
#   close_program        closes the window as its close box does, waits for
#                        the end and sets exit_status: the exit code, or
#                        "still running"
#   program_stderr       what the program wrote on standard error
#   run_without_display  starts the program without a display; prints its
#                        exit code, then what it wrote on standard error
# shellcheck disable=SC2154  # the driver's variables, named above

hydrostatic_caption='"Kalvet    静水压(Sefrak)"'
non_hydrostatic_caption='"Kalvet  非静水压：Sefrak"'
empty_reference_error="'' is not a valid floating point value."

window_as_it_maps() {
  check "caption at start" "$hydrostatic_caption" "$(caption)"
  local width height
  width=$(geometry Width)
  height=$(geometry Height)
  check "client size" "249x71" "${width}x${height}"
  # The window is centred with its frame; the frame's caption bar lies
  # above the client area.
  check "centred horizontally" "$(((screen_width - width) / 2))" "$(geometry 'Absolute upper-left X')"
  check "centred vertically" "$(((screen_height - height - caption_bar) / 2 + caption_bar))" \
    "$(geometry 'Absolute upper-left Y')"
  check "stays on top" "yes" "$(has_state _NET_WM_STATE_ABOVE)"
  # A Windows window with a sizing frame turns other sizes back itself, as
  # Windows asks it (the Win32 window tests check that); Wine gives such a
  # window no size hints and does not pass an X resize through its frame.
  local wine_frame="Wine gives a window with a sizing frame no size hints; the Win32 tests turn sizes back"
  if [ "$platform" == windows ]; then
    not_applicable "minimum size = maximum size" "$wine_frame"
  else
    check "minimum size = maximum size" "$width by $height|$width by $height" "$(size_hints)"
  fi
  # _MOTIF_WM_HINTS: flags, functions, decorations. Maximise is function
  # 0x10 and decoration 0x40; minimise and close are functions 0x8 and 0x20.
  local functions decorations
  read -r _ functions decorations _ < <(property _MOTIF_WM_HINTS | tr -d ',')
  check "no maximise function" 0 $((functions & 0x10))
  check "no maximise button" 0 $((decorations & 0x40))
  check "minimise and close offered" $((0x8 | 0x20)) $((functions & (0x8 | 0x20)))
  # On X11 the window carries every size of its icon. A Windows window has a
  # small and a big icon; the 48-pixel picture is the program file's.
  local sizes="16x16 32x32 48x48"
  [ "$platform" != windows ] || sizes="16x16 32x32"
  check "icon sizes" "$sizes" "$(icon_sizes)"
  # The frame may size the window, but every other size is turned back.
  if [ "$platform" == windows ]; then
    not_applicable "a resize from outside is turned back" "$wine_frame"
  else
    xdotool windowsize "$window" 400 300
    wait_for 5 client_size_is "${width}x${height}" || true
    check "a resize from outside is turned back" "${width}x${height}" "$(geometry Width)x$(geometry Height)"
  fi
}
client_size_is() { [ "$(geometry Width)x$(geometry Height)" == "$1" ]; }

# The pressure on both scales, typed and switched with the keyboard alone:
# the focus is in the wavelength field from the start.
pressure_on_both_scales() {
  type_text 700
  press Tab # to the pressure
  check "pressure, hydrostatic" "16.066" "$(copy_text)"
  press Tab # to the scale switch
  screenshot_when_painted "$screenshot"
  press space
  wait_for 5 caption_is "$non_hydrostatic_caption" || true
  check "caption, non-hydrostatic" "$non_hydrostatic_caption" "$(caption)"
  press shift+Tab # back to the pressure
  check "pressure, non-hydrostatic" "15.890" "$(copy_text)"
}

# Unticking the default box with the mouse makes the reference editable;
# deleting it all shows an error box, and then typing goes on.
error_box_for_an_empty_reference() {
  click_control CheckBox2
  press shift+Tab BackSpace # to the reference, all selected; delete it
  local box
  box=$(wait_for_error_box 10)
  check "error box shown" "yes" "$([ -n "$box" ] && echo yes || echo no)"
  if [ -n "$box" ]; then
    focus_window "$box"
    check "error box title" '"Kalvet"' "$(title_of "$box")"
    check "error box text" "$empty_reference_error" "$(error_box_text "$box")"
    press Return
    wait_for 10 no_error_box || true
    check "error box closed by Enter" "" "$(error_boxes)"
  else
    local what
    for what in "error box title" "error box text" "error box closed by Enter"; do fail "$what: no error box"; done
  fi
  # The window that was active gets the focus back, as a window manager
  # gives it; the reference field has it within the window. Its key filter
  # drops Ctrl+C, so the pressure tells what the reference holds.
  focus_window "$window"
  type_text 694.2
  press shift+Tab shift+Tab # past the scale switch to the pressure
  check "typing goes on in the reference (pressure at 694.2 nm)" "16.176" "$(copy_text)"
}

# The calculator label: a single click starts nothing, a double click one.
# The single click comes first, so a calculator that it started would be
# the first of two.
calculator_on_double_click_only() {
  click_control Label3
  sleep 0.8 # the user's pause: longer than a double click lasts
  click_control Label3 2
  wait_for "$calculator_seconds" calculators_at_least 1 || true
  wait_for 2 calculators_at_least 2 || true # a second start would come within this
  check "only the double click starts a calculator" 1 "$(calculators_started)"
}
calculators_at_least() { [ "$(calculators_started)" -ge "$1" ]; }

closing_ends_the_program() {
  close_program
  check "exit code after closing" 0 "$exit_status"
  check "nothing on standard error" "" "$(program_stderr)"
}

# Without a display the program cannot show its window and ends without a
# crash: on X11 with one clear line on standard error and exit code 1. A
# Windows program ends with exit code 0, as always; it reports in a message
# box, which needs the display too, not on standard error.
without_display() {
  local status said
  { read -r status; said=$(cat); } < <(run_without_display)
  if [ "$platform" == windows ]; then
    check "no display: exit code" 0 "$status"
    not_applicable "no display: one line on standard error" "a Windows program reports in a message box"
  else
    check "no display: exit code" 1 "$status"
    check "no display: one line on standard error" 1 "$(printf '%s\n' "$said" | grep -c .)"
    echo "no display said: $said"
  fi
}

run_scenario() {
  start_program
  window_as_it_maps
  pressure_on_both_scales
  error_box_for_an_empty_reference
  calculator_on_double_click_only
  closing_ends_the_program
  without_display
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; return 1; }
  echo "all checks passed"
}
