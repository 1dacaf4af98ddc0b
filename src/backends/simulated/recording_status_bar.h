/*
 * Simulates the status bar: the bar makes items and keeps them, and each item remembers the image,
 * menu and visibility it was given. The bar and its items write to the same journal, so the order
 * of making an item, setting its menu and showing it can be checked. Images are stored without a
 * journal entry.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/simulated/call_journal.h"
#include "platform/status_item.h"

namespace rivurazi::sim {

class RecordingStatusItem : public StatusItem {
  public:
    RecordingStatusItem(double length, bool hasButton, CallJournal* journal = nullptr)
        : length_(length), hasButton_(hasButton), journal_(journal) {}

    bool hasButton() const override { return hasButton_; }
    void setButtonImage(const std::string& symbol, const std::string& description) override {
        symbol_ = symbol;
        accessibilityDescription_ = description;
    }
    void setVisible(bool visible) override {
        journalCall(journal_, "statusItem.setVisible");
        visible_ = visible;
        // Writes that change nothing are listed too, so a test can spot a redundant call.
        visibilityWrites_.push_back(visible);
    }
    bool isVisible() const override { return visible_; }
    void setMenu(std::shared_ptr<Menu> menu) override {
        journalCall(journal_, "statusItem.setMenu");
        menu_ = std::move(menu);
    }
    // What the user sees when opening the menu.
    std::shared_ptr<Menu> openMenu() const {
        // The menu is told before it is returned, so the caller sees it after any work it does on
        // opening. Without a menu the result is null.
        if (menu_) menu_->willOpen();
        return menu_;
    }
    const std::shared_ptr<Menu>& menu() const { return menu_; }

    double length() const { return length_; }
    const std::string& symbol() const { return symbol_; }
    const std::string& accessibilityDescription() const { return accessibilityDescription_; }
    const std::vector<bool>& visibilityWrites() const { return visibilityWrites_; }

  private:
    double length_;
    bool hasButton_;
    CallJournal* journal_;
    // Visible from the start, with no entry in `visibilityWrites_` for it.
    bool visible_ = true;
    std::string symbol_;
    std::string accessibilityDescription_;
    std::vector<bool> visibilityWrites_;
    std::shared_ptr<Menu> menu_;
};

class RecordingStatusBar : public StatusBar {
  public:
    std::shared_ptr<StatusItem> makeStatusItem(double length) override {
        journalCall(journal_, "statusBar.makeStatusItem");
        // The button setting and the journal are copied into the item now; changing them on the
        // bar later affects only items made after that.
        auto item = std::make_shared<RecordingStatusItem>(length, itemsHaveButtons_, journal_);
        // Shared with the caller, so the item can still be inspected after the program lets go of
        // it.
        items_.push_back(item);
        return item;
    }
    void setItemsHaveButtons(bool v) { itemsHaveButtons_ = v; }
    void setJournal(CallJournal* journal) { journal_ = journal; }
    const std::vector<std::shared_ptr<RecordingStatusItem>>& items() const { return items_; }

  private:
    bool itemsHaveButtons_ = true;
    CallJournal* journal_ = nullptr;
    std::vector<std::shared_ptr<RecordingStatusItem>> items_;
};

}  // namespace rivurazi::sim
