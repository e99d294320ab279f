/*
 * Builds the table of profile commands for the command runner. Each entry pairs its words and help
 * text with a handler that passes the profile path and the standard streams to the profile code
 * and returns its result.
 */
#include "shell/GameCommands.h"

#include <iostream>

#include "profile/ProfileCommand.h"

std::vector<kp::Command> GameCommands() {
  return {
      {{"profile", "show"},
       "Print the decoded player profile (levels, stars, best score, charges, max stage)",
       [](const kp::CommandContext& c) {
         return profile::ShowProfile(c.profilePath, std::cout, std::cerr);
       }},
      {{"profile", "set"},
       "Write levels and purse values into a profile (testing, support)",
       [](const kp::CommandContext& c) {
         return profile::SetProfile(c.profilePath, c.args, std::cout, std::cerr);
       },
       true,
       "NAME=VALUE words: guns=5, mainGun=3, armor=4, stars=1000, ..."},
  };
}
