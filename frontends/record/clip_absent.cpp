// A build without the video libraries (the Windows zip): no clips, said in one line.
#include "frontends/record/clip.h"

namespace vesk {

std::unique_ptr<Clip> OpenClip(const std::filesystem::path&, ClipShape, std::string& error) {
  error = "this build of vesk makes no clips (it has no libavformat)";
  return nullptr;
}

}  // namespace vesk
