// Starting the desktop's calculator for the label's double click.
#pragma once

namespace vcl {

// The calculator programs tried, in this order, by bare name on the PATH:
//   gnome-calculator, kcalc, galculator, qalculate-gtk, mate-calc, xcalc.
// The first one found is started with no arguments, detached (it outlives
// this program and leaves no zombie), never through a shell and never
// waited for.

// Starts the first calculator program found on the PATH, detached, never
// through a shell and never waited for. Reports nothing when none starts.
void StartCalculator();

}  // namespace vcl
