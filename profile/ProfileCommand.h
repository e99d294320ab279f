#pragma once
// `kobbin-plane profile show [--profile PATH]`: the decoded profile, for support and testing.
// It only reads, and makes nothing beside the file (it works in a read-only folder and while
// the game runs); a missing file is reported, not created.

#include <ostream>
#include <string>
#include <vector>

namespace profile {

// Prints the profile at `path` (empty: the player's own) to `out`; problems go to `err`.
// The process exit code: 0 shown, 2 no profile there or it cannot be opened.
int ShowProfile(const std::string& path, std::ostream& out, std::ostream& err);

// `kobbin-plane profile set NAME=VALUE... --profile PATH`: writes levels and purse values into
// the profile at `path` (created when missing), for testing and support. Names: the levels
// health, armor, mainGun, wingGun, sideGun, magnet, shield, doubleStars, laser, tesla, blades,
// bomb (0 to 10), "guns" for the three guns at once, and stars, bestScore, laserCharges,
// teslaCharges, bladesCharges, bombCharges. A record that cannot be read is repaired first as
// the game does it (reset, its old value kept under the backup key), and a line on `err` says
// so. Exit code 0 once everything is on disk, or 2 (one line on `err`) for a bad word, a
// profile that cannot be opened or a save that fails.
int SetProfile(const std::string& path, const std::vector<std::string>& assignments,
               std::ostream& out, std::ostream& err);

}  // namespace profile
