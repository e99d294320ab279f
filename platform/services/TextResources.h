#pragma once
// Text resources of the game: XML documents under the content folder whose root holds one
// element per text, in order ("xmls/inGameText/Language_en.xml").

#include <string>
#include <vector>

namespace kp::services {

// The text of each child element of the root of the resource `name` (a path under the content
// folder without ".xml"); false with `error` (file and what is wrong) when it cannot be read.
bool ReadTextResource(const std::string& name, std::vector<std::string>* texts, std::string* error);
// The suffixes of the resources that exist for `name`: "xmls/inGameText/Language" gives "_en"
// for Language_en.xml. Only these may be appended to `name`.
std::vector<std::string> ResourceSuffixes(const std::string& name);

}  // namespace kp::services
