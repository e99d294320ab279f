#pragma once
// The build's settings for the outside services, kept as data in content/settings/services.json:
// the social pages' addresses and ids, the social app's page-link prefix, the reachability test
// address, the store listing, the push application id, and the house adverts.

#include <string>
#include <vector>

namespace kp::services {

// The text setting `name` ("makerPageAddress"); "" (and one log line naming the file and the
// setting) when it is missing or not a text.
std::string Setting(const std::string& name);

struct HouseAdvert {
  std::string title;
  std::string line;
  std::string sprite;  // art path; empty: the overlay's own picture
};
// The house adverts, in the order they take turns.
const std::vector<HouseAdvert>& HouseAdverts();

}  // namespace kp::services
