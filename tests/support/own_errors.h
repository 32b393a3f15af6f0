// X errors on the desks' own connections are ignored, never fatal: the windows a desk looks
// at belong to other programs and may go at any moment, and asking after one that has gone
// is no failure of the test's. Errors on any other connection of the process (a window layer
// under test, say) go to the handler that was there before. Own a connection before its
// first request that can fail; disown it before it closes.
#pragma once

struct _XDisplay;  // Xlib's Display

namespace xdesk {

void OwnErrorsOf(_XDisplay* display);
void DisownErrorsOf(_XDisplay* display);

}  // namespace xdesk
