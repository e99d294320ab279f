#pragma once
// Reading a file the user names (an input script, a replay) whole, with care: a folder, a device
// or a pipe is refused rather than waited on, and a file larger than its kind may be is refused
// however it grows while it is read.

#include <string>

namespace kp {

// The whole of `path` in `text`. False with `error` ("PATH: ...") naming the file as `what`
// ("an input script"); at most `maxBytes`, said in MiB.
bool ReadBoundedFile(const std::string& path, long long maxBytes, const std::string& what,
                     std::string* text, std::string* error);

}  // namespace kp
