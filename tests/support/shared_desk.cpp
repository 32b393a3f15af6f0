/*
 * Keeps at most one desk for each value of windowManager, and remembers a failed start so that it
 * is not tried again.
 */
#include "tests/support/shared_desk.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace xdesk {

namespace {

std::map<bool, std::unique_ptr<Desk>> g_desks;
std::map<bool, std::string> g_deskErrors;

class DeskEnvironment : public testing::Environment {
public:
    // Ends the desks when the tests are over, ahead of the destruction of static objects.
    void TearDown() override { g_desks.clear(); }
};
// GoogleTest owns the registered environment and deletes it.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new DeskEnvironment);

}  // namespace

Desk* SharedDesk(bool windowManager, std::string* error) {
    if (!g_desks.count(windowManager) && !g_deskErrors.count(windowManager)) {
        auto desk = std::make_unique<Desk>();
        const std::string e = windowManager ? desk->Start() : desk->StartBare();
        if (e.empty())
            g_desks[windowManager] = std::move(desk);
        else
            g_deskErrors[windowManager] = e;
    }
    *error = g_deskErrors[windowManager];
    return g_desks.count(windowManager) ? g_desks[windowManager].get() : nullptr;
}

}  // namespace xdesk
