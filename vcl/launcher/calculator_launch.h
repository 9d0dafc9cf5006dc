// Starting the desktop's calculator for the label's double click.
#pragma once

namespace vcl {

// Starts the first calculator program found on the PATH, detached, never
// through a shell and never waited for. Reports nothing when none starts.
void StartCalculator();

}  // namespace vcl
