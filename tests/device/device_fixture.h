// Runs a CDeviceDlg on the headless back end: DoModal as the program runs it, with the test's
// body as the modal loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "device/device_dlg.h"
#include "platform/window/headless/headless.h"

// CDeviceDlg with its handlers reachable, for probing them one by one.
class ProbedDeviceDlg : public CDeviceDlg {
public:
    using CDeviceDlg::OnLButtonDown;
    using CDeviceDlg::OnNcHitTest;
    using CDeviceDlg::OnQueryDragIcon;
    using CDeviceDlg::OnSetCursor;
    void ForceHitCode(int code) { m_nHitCode = code; }
};

class DeviceTest : public testing::Test {
protected:
    void SetUp() override { AfxSetBackend(&m_backend); }
    void TearDown() override { AfxSetBackend(nullptr); }

    // The body runs with the dialog initialised, centred and shown.
    void Run(const std::function<void(ProbedDeviceDlg&, HeadlessWindow&)>& body) {
        ProbedDeviceDlg dlg;
        m_backend.SetModalScript([&](HeadlessWindow& w) { body(dlg, w); });
        m_result = dlg.DoModal();
    }

    HeadlessBackend m_backend;
    INT_PTR m_result = 0;
};
