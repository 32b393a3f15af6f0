// The device window's dialog template, the same as the DIALOGEX of wristsim.rc compiles to: a
// visible pop-up without frame or caption, no controls, 383 x 209 dialog units, 8-point
// MS Sans Serif (which only turns dialog units into pixels).
#include "res/resource_data.h"

extern const unsigned char res_device_dialog[] = {
    0x01, 0x00, 0xFF, 0xFF,  // version 1, signature of the extended layout
    0x00, 0x00, 0x00, 0x00,  // help id
    0x00, 0x00, 0x04, 0x00,  // extended style: WS_EX_APPWINDOW
    0x40, 0x00, 0x00, 0x90,  // style: WS_POPUP | WS_VISIBLE | DS_SETFONT
    0x00, 0x00,              // no controls
    0x00, 0x00, 0x00, 0x00,  // x, y
    0x7F, 0x01, 0xD1, 0x00,  // cx 383, cy 209
    0x00, 0x00,              // no menu
    0x00, 0x00,              // the standard dialog class
    0x00, 0x00,              // empty title
    0x08, 0x00,              // 8 points
    0x00, 0x00,              // weight: default
    0x00,                    // not italic
    0x01,                    // DEFAULT_CHARSET
    'M',  0,    'S',  0,    ' ', 0, 'S', 0, 'a', 0, 'n', 0, 's', 0,  // face, UTF-16
    ' ',  0,    'S',  0,    'e', 0, 'r', 0, 'i', 0, 'f', 0, 0,   0,
};
extern const size_t res_device_dialog_size = sizeof(res_device_dialog);
