// The Linux dialogs' layouts, for the test that holds the Windows dialogs against them:
// prints, as one JSON object, each dialog's controls in the order they were made, with
// their kind, caption and place in the dialog (pixels), and the name a screen reader gives
// the dialog. Runs on the offscreen platform.
#include "core/model/app_state.h"
#include "fakes.h"
#include "support/recording_bar.h"
#include "ui/qt/dialogs/bar_settings_dialog.h"
#include "ui/qt/dialogs/icon_picker_dialog.h"
#include "ui/qt/dialogs/properties_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include <cstdio>

namespace {

using namespace tavilune;

// What a control is, in words both front ends' tests use.
QString kind_of(const QWidget& control) {
    if (qobject_cast<const QAbstractButton*>(&control)) return "button";
    if (qobject_cast<const QLabel*>(&control)) return "label";
    if (qobject_cast<const QLineEdit*>(&control)) return "field";
    if (qobject_cast<const QScrollBar*>(&control)) return "scroll bar";
    if (qobject_cast<const QComboBox*>(&control)) return "drive list";
    if (qobject_cast<const QListView*>(&control)) return "list";
    return "picture";
}

QString caption_of(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    return {};
}

QJsonObject layout_of(QDialog& dialog) {
    dialog.show();
    QJsonArray controls;
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !control->isVisible()) continue;
        const QRect place = control->geometry();
        controls.append(QJsonObject{{"name", control->objectName()},
                                    {"kind", kind_of(*control)},
                                    {"text", caption_of(*control)},
                                    {"rect", QJsonArray{place.x(), place.y(), place.width(), place.height()}}});
    }
    return QJsonObject{{"caption", dialog.windowTitle()},
                       {"name", QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Name)},
                       {"size", QJsonArray{dialog.width(), dialog.height()}},
                       {"controls", controls}};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppState state;
    testing::FakeIconExtractor icons;
    testing::RecordingBar bar;
    testing::RecordingFileChooser files;
    struct NoColour final : ColourChooser {
        std::optional<Rgb> choose_colour(Rgb) override { return std::nullopt; }
    } colours;

    PropertiesDialog properties(PropertiesEditor(0, state.slot_table[0], icons, "/opt/tavilune/tavilune"), files,
                                [](QWidget*) { return std::optional<IconChoice>(); },
                                [](QWidget*) { return std::optional<std::filesystem::path>(); });
    IconPickerDialog picker(icons, {});
    BarSettingsDialog settings(state, bar, colours);
    const QJsonObject all{{"properties", layout_of(properties)},
                          {"icon picker", layout_of(picker)},
                          {"bar settings", layout_of(settings)}};
    std::fputs(QJsonDocument(all).toJson().constData(), stdout);
    return 0;
}
