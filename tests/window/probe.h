// A small dialog for the window layer's tests: it records every handler call in a log, and
// answers hit tests by a rule of its own (HTCAPTION left of x 100 in window coordinates, else
// HTCLIENT). The fixture runs it on a HeadlessBackend with a resource table of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/res/resources.h"
#include "platform/window/backend.h"
#include "platform/window/headless/headless.h"

constexpr UINT kProbeDialog = 102;
constexpr int kCaptionBelowX = 100;

// An extended dialog template of the program's layout: WS_POPUP | WS_VISIBLE | DS_SETFONT,
// no controls, the given position and size in dialog units, 8-point MS Sans Serif.
std::vector<uint8_t> DialogTemplate(int16_t cx, int16_t cy, int16_t x = 0, int16_t y = 0);

class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(kProbeDialog) {}

    BOOL OnInitDialog() override;
    void OnPaint() override;
    UINT OnNcHitTest(CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    std::vector<std::string> log;
    std::function<void(ProbeDialog&)> onInit;  // runs inside OnInitDialog
    std::function<void(CPaintDC&)> onPaint;    // draws inside OnPaint
    bool visibleDuringInit = true;
    int paints = 0;
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the probe modally with this script as the user.
    INT_PTR Run(const HeadlessBackend::Script& script);
    void SetTemplate(const std::vector<uint8_t>& bytes);  // replaces the dialog resource

    HeadlessBackend backend;
    CWinApp app;
    ProbeDialog dlg;
    std::vector<uint8_t> templateBytes = DialogTemplate(383, 209);
    std::vector<ResourceEntry> resources;
};
