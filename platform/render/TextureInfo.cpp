#include "platform/render/TextureInfo.h"

#include <fstream>
#include <map>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kp {

Vec2 TextureSize(const std::string& name) {
  static std::map<std::string, Vec2> cache;
  if (name.empty()) return {};
  std::string path = Engine::Current().Content().AssetPath("art/" + name + ".png");
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Vec2 size;
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (in.read(reinterpret_cast<char*>(h), 24) && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
    auto be = [&](int at) {
      return static_cast<float>((h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]);
    };
    size = {be(16), be(20)};
  } else {
    Log::Warn("sprite \"" + name + "\": " + path + " is missing or not a PNG");
  }
  cache[path] = size;
  return size;
}

}  // namespace kp
