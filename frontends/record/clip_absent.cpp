// A build without the video libraries (the Windows zip): no clips, said in one line.
#include "frontends/record/clip.h"

namespace vesk {

std::unique_ptr<Clip> OpenClip(const std::filesystem::path&, ClipShape, std::string& error) {
  error = "this build has no libavformat: it makes no clips or animations";
  return nullptr;
}

}  // namespace vesk
