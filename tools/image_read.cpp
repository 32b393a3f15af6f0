/*
 * Chooses the decoder from the ending of the file's name alone, opens the file and hands the
 * stream to that decoder. Each step that fails leaves its reason in one local string, which
 * reaches the caller with the path in front.
 */
#include <memory>
#include <new>

#include "tools/image_decode.h"
#include "tools/image_file.h"
#include "tools/regular_file.h"

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

ReadOutcome ReadImage(const std::string& path, int width, int height, RgbaImage* image,
                      std::vector<uint32_t>* pixels, std::string* error) {
    std::string reason;
    // Stays Failed in each branch that reaches no decoder, and when a decoder throws for lack of
    // memory; only a decoder's return value replaces it.
    ReadOutcome outcome = ReadOutcome::Failed;
    const ImageFormat format = ImageFormatOf(path);
    std::unique_ptr<FILE, FileCloser> f;
    if (format == ImageFormat::Unknown) {
        reason = "its name ends in neither .png nor .ppm";
    } else if (format == ImageFormat::Png && !kDecodesPng) {
        reason = "this build reads PPM only";
    } else if (f.reset(OpenRegularFile(path, &reason)), f) {
        try {
            outcome = format == ImageFormat::Png
                          ? DecodePng(f.get(), width, height, image, pixels, &reason)
                          : DecodePpm(f.get(), width, height, image, pixels, &reason);
        } catch (const std::bad_alloc&) {
            reason = "not enough memory for its " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
        }
    }
    if (outcome == ReadOutcome::Failed) *error = "cannot read '" + path + "': " + reason;
    return outcome;
}
