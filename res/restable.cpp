// This program's resource table, registered with the resource mechanism while the program
// starts: linking res is what gives a program its resources, as the platform's linker puts
// them into the executable (res/CMakeLists.txt makes sure this file is always linked in).
#include "platform/res/resources.h"
#include "res/resource.h"
#include "res/resource_data.h"

namespace {

constexpr unsigned kEnglishUs = 1033;
constexpr size_t kBmpFileHeaderSize = 14;  // the bitmap resource holds the DIB alone

// The sizes are constants of other files, so the table is built when first asked for.
const ResourceEntry* ProgramTable(size_t* count) {
    static const ResourceEntry entries[] = {
        {RT_DIALOG, MAKEINTRESOURCE(IDD_DEVICE_DIALOG), kEnglishUs, res_device_dialog,
         res_device_dialog_size},
        // The whole icon file: our layer reads the directory and its images from it directly.
        {RT_GROUP_ICON, MAKEINTRESOURCE(IDR_MAINFRAME), kEnglishUs, res_device_ico,
         res_device_ico_size},
        {RT_BITMAP, MAKEINTRESOURCE(IDB_SKIN), kEnglishUs, res_skin_bmp + kBmpFileHeaderSize,
         res_skin_bmp_size - kBmpFileHeaderSize},
        {"RGN", "BACKGROUND", kEnglishUs, res_background_rgn, res_background_rgn_size},
    };
    *count = sizeof(entries) / sizeof(entries[0]);
    return entries;
}

const bool kRegistered = [] {
    size_t count = 0;
    const ResourceEntry* entries = ProgramTable(&count);
    RegisterResources(entries, count);
    return true;
}();

}  // namespace
