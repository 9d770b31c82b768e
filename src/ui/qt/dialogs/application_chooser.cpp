/*
 * Shows a modal chooser of installed applications and returns the desktop entry of the one picked.
 * ApplicationList holds the applications sorted by comes_before, views of their names, and the
 * positions of those whose names hold the typed text. Each typed change refilters the list, makes
 * its first row current and enables OK only while a row is current. choose_application builds the
 * desktop search and an icon extractor for the screen's scale, runs the dialog beside its parent
 * and reads the choice once it is accepted.
 */
#include "ui/qt/dialogs/application_chooser.h"

#include "core/dialogs/application_chooser_form.h"
#include "core/dialogs/application_names.h"
#include "core/icons/resolve_icon.h"
#include "desktop/xdg/desktop_files.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "desktop/xdg/desktop_search.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/system/icon_qimage.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace tavilune {

namespace {

// As large as on the bar, so that each is drawn sharp at the screen's scale.
constexpr int list_icon_size = IconImage::logical_size;
// Carries each row's desktop entry path for chosen().
constexpr int entry_role = Qt::UserRole;

}  // namespace

// The applications in the chooser's order, those whose names hold the typed text on show;
// each icon is made when the list first shows it.
class ApplicationList : public QAbstractListModel {
public:
    ApplicationList(std::vector<InstalledApplication> applications, EntryIcon icon, QObject* parent)
        : QAbstractListModel(parent),
          applications_(std::move(applications)),
          icon_(std::move(icon)),
          icons_(applications_.size()) {
        // The stable sort keeps the given order among names that comes_before ranks equal.
        std::stable_sort(applications_.begin(), applications_.end(),
                         [](const InstalledApplication& a, const InstalledApplication& b) {
                             return comes_before(a.name, b.name);
                         });
        // The views are taken after sorting, because sorting moves the strings. applications_ is
        // never changed afterwards, so the views stay valid.
        names_.reserve(applications_.size());
        for (const InstalledApplication& application : applications_) names_.emplace_back(application.name);
        // Fills shown_ before any view asks for rows.
        filter({});
    }

    void filter(const QString& typed) {
        // A reset tells attached views that every row and the current index may have changed.
        beginResetModel();
        shown_ = names_holding(names_, typed.toStdString());
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        // The list is flat: a valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(shown_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        // A row maps through shown_ to a position in applications_, so the icon cache is keyed by
        // application and survives refiltering.
        const std::size_t at = shown_[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole: return QString::fromStdString(applications_[at].name);
            case Qt::DecorationRole: return icon_at(at);
            case entry_role: return QString::fromStdString(applications_[at].entry.string());
            default: return {};
        }
    }

private:
    QVariant icon_at(std::size_t at) const {
        // An icon is made on first request. A failed extraction still stores an empty QIcon, so
        // the extractor is not asked again for it.
        if (!icons_[at]) {
            const IconHandle icon = icon_(applications_[at].entry);
            QPixmap pixmap;
            if (icon) {
                pixmap = QPixmap::fromImage(to_qimage(*icon));
                // The pixmap's device pixel ratio is its side over the list's icon size. A side
                // twice list_icon_size gives ratio 2, drawn at list_icon_size logical pixels.
                pixmap.setDevicePixelRatio(static_cast<double>(icon->side) / list_icon_size);
            }
            icons_[at] = QIcon(pixmap);
        }
        return *icons_[at];
    }

    std::vector<InstalledApplication> applications_;
    std::vector<std::string_view> names_;  // of applications_
    std::vector<std::size_t> shown_;       // positions in applications_
    EntryIcon icon_;
    // Mutable because data(), a const method, fills it.
    mutable std::vector<std::optional<QIcon>> icons_;
};

ApplicationChooser::ApplicationChooser(std::vector<InstalledApplication> applications, EntryIcon icon,
                                       QWidget* parent)
    : FixedDialog(parent) {
    using namespace application_chooser_form;
    set_up_dialog_window(*this, caption, client);
    add_label(*this, "find_label", find_caption, find_label, Qt::AlignLeft | Qt::AlignTop);
    find_field_ = new QLineEdit(this);
    find_field_->setObjectName("find_field");
    place(*find_field_, find_field);
    list_ = new QListView(this);
    list_->setObjectName("application_list");
    place(*list_, application_list);
    list_->setIconSize({list_icon_size, list_icon_size});
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ok_ = add_button(*this, "ok_button", ok_caption, ok_button);
    QPushButton* cancel = add_button(*this, "cancel_button", cancel_caption, cancel_button);
    make_ok_button(*this, *ok_);

    // The model is a child of the dialog and goes with it.
    shown_ = new ApplicationList(std::move(applications), std::move(icon), this);
    list_->setModel(shown_);

    connect(find_field_, &QLineEdit::textChanged, this, [this](const QString& text) { filter(text); });
    // OK follows the current row, which filtering, the keys and clicks all move.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { set_ok_enabled(); });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) accept();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Up, Down, Page Up and Page Down typed in the find field move through the list instead.
    find_field_->installEventFilter(this);
    find_field_->setFocus();
    // Makes the first row current and sets OK for the initial list, which the model's own
    // filtering in its constructor does not do.
    filter({});
}

std::optional<std::filesystem::path> ApplicationChooser::chosen() const {
    const QModelIndex current = list_->currentIndex();
    // No current row gives no choice, which also keeps OK disabled.
    if (!current.isValid()) return std::nullopt;
    return std::filesystem::path(current.data(entry_role).toString().toStdString());
}

// The keys that move through a list move through this one from the find field.
bool ApplicationChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched != find_field_ || event->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The same key event goes to the list, and true keeps the line edit from handling it
            // as well.
            QCoreApplication::sendEvent(list_, event);
            return true;
        default: return false;
    }
}

void ApplicationChooser::filter(const QString& text) {
    shown_->filter(text);
    // With no rows, index(0, 0) is invalid, so the current row is cleared.
    list_->setCurrentIndex(shown_->index(0, 0));
    set_ok_enabled();
}

void ApplicationChooser::set_ok_enabled() { ok_->setEnabled(chosen().has_value()); }

std::optional<std::filesystem::path> choose_application(QWidget* parent) {
    const DesktopSearch search = desktop_search_from_environment(QIcon::themeName().toStdString());
    // The icon size follows the parent's scale, or the application's when there is no parent.
    const double ratio = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
    DesktopIconExtractor icons("", search, icon_side_for(ratio), image_file_icon, file_type_icon_names);
    // The lambda holds `icons` by reference; it lives until this function returns, after exec has
    // ended.
    ApplicationChooser chooser(
        installed_applications(search.application_dirs, messages_locale_from_environment(),
                               current_desktops_from_environment()),
        [&icons](const std::filesystem::path& entry) { return resolve_icon(icons, "", entry.string(), 0, ""); },
        parent);
    if (parent != nullptr) open_beside(chooser, *parent, Beside::right_or_left);
    // A rejected or closed dialog gives no choice.
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.chosen();
}

}  // namespace tavilune
