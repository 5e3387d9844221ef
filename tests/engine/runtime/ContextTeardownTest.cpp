// The context seats every service and takes them down after the world, in its written order: the UI
// before the preferences store, whatever order they were provided in, and of one kind the newest first.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "platform/Prefs.h"
#include "platform/ui/Ui.h"

namespace skraal::test {
namespace {

using Notes = std::vector<std::string>;

std::string goodbye(const std::string& name) {
    return name + (platform::World::current() ? " while the world runs" : " after the world");
}

class NotedUi final : public platform::Ui {
  public:
    NotedUi(Notes& notes, std::string name) : notes_(notes), name_(std::move(name)) {}
    ~NotedUi() override { notes_.push_back(goodbye(name_)); }

  private:
    Notes& notes_;
    std::string name_;
};

class NotedPrefs final : public platform::Prefs {
  public:
    explicit NotedPrefs(Notes& notes) : notes_(notes) {}
    ~NotedPrefs() override { notes_.push_back(goodbye("prefs")); }
    int getInt(std::string_view, int defaultValue) override { return defaultValue; }
    void setInt(std::string_view, int) override {}
    std::string getString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    void setString(std::string_view, std::string_view) override {}
    bool hasKey(std::string_view) override { return false; }
    void deleteKey(std::string_view) override {}
    void deleteAll() override {}

  private:
    Notes& notes_;
};

TEST(ContextTeardown, ServicesGoAfterTheWorldInTheWrittenOrder) {
    Notes notes;
    {
        platform::Context context;
        // The store first, as the app does, then two UIs: the second replaces the first in the world.
        context.provide(&platform::Services::prefs, std::make_unique<NotedPrefs>(notes));
        context.provide(&platform::Services::ui, std::make_unique<NotedUi>(notes, "first ui"));
        auto& second =
            context.provide(&platform::Services::ui, std::make_unique<NotedUi>(notes, "second ui"));
        EXPECT_EQ(context.world().services().ui, &second);
        EXPECT_TRUE(notes.empty());
    }
    EXPECT_EQ(notes,
              (Notes{"second ui after the world", "first ui after the world", "prefs after the world"}));
}

TEST(ContextTeardown, TheStoreGoesLastWhenProvidedLast) {
    Notes notes;
    {
        platform::Context context;
        context.provide(&platform::Services::ui, std::make_unique<NotedUi>(notes, "ui"));
        context.provide(&platform::Services::prefs, std::make_unique<NotedPrefs>(notes));
    }
    EXPECT_EQ(notes, (Notes{"ui after the world", "prefs after the world"}));
}

}  // namespace
}  // namespace skraal::test
