#pragma once
// The template families under templates/: files named "*.family.json", each declaring a row of
// template paths with one description (DescReader documents the format). Read once, when a
// path is first looked up that no template file holds.

#include <map>
#include <string>
#include <vector>

namespace kp {

class ContentLibrary;

class TemplateFamilies {
 public:
  struct Member {
    std::string file;  // relative to the content folder: "templates/Bullets/BulletPool.family.json"
    int index = 0;     // counted from 0 in the family's order
  };

  void Index(ContentLibrary& lib);
  const Member* Find(const std::string& path) const;
  // Every member path, and each family file that could not be read under its own path
  // ("Bullets/BulletPool.family"), so that a content check meets its error.
  std::vector<std::string> Paths() const;
  // For a path no template holds: the error of the family file of that name, or of a family
  // file in the path's folder that could not be read (it may have declared the path); or null.
  const std::string* ErrorFor(const std::string& path) const;

 private:
  bool indexed_ = false;
  std::map<std::string, Member> members_;
  std::map<std::string, std::string> errors_;
};

}  // namespace kp
