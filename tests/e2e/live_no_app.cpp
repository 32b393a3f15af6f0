// A shared library built as an application's would be, without g_lcdApp: what NAME-live must
// refuse and run on without (live_test.cpp).
extern "C" int wristsim_live_test_no_application() {
    return 0;
}
