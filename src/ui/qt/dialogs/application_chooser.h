#pragma once

#include "core/model/icon_handle.h"
#include "desktop/xdg/installed_applications.h"
#include "ui/qt/dialogs/dialog_window.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QListView;
class QPushButton;

namespace tavilune {

class ApplicationList;

// The icon the list shows beside an application, from its desktop entry.
using EntryIcon = std::function<IconHandle(const std::filesystem::path& entry)>;

// "Applications": the installed applications by name, with their icons, in the order of
// comes_before. Typing in the field above the list keeps only the names holding what was
// typed, those starting with it first (names_holding), and makes the first of them the
// chosen one; the arrow keys move through the list
// from the field too. Enter, a double click or OK takes the chosen application.
class ApplicationChooser : public FixedDialog {
public:
    ApplicationChooser(std::vector<InstalledApplication> applications, EntryIcon icon, QWidget* parent = nullptr);

    // The desktop entry of the chosen application; nothing while none is chosen.
    std::optional<std::filesystem::path> chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(const QString& text);
    void set_ok_enabled();

    QLineEdit* find_field_;
    QListView* list_;
    ApplicationList* shown_;
    QPushButton* ok_;
};

// Shows the chooser of the applications installed for this user and desktop over `parent`,
// and returns the chosen application's desktop entry when the user takes one.
std::optional<std::filesystem::path> choose_application(QWidget* parent);

}  // namespace tavilune
