#include "ui/qt/dialogs/application_chooser.h"

#include "core/icons/resolve_icon.h"
#include "desktop/xdg/desktop_files.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "desktop/xdg/desktop_search.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/system/icon_qimage.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace tavilune {

namespace {

// As large as on the bar, so that each is drawn sharp at the screen's scale.
constexpr int list_icon_size = IconImage::logical_size;
constexpr int entry_role = Qt::UserRole;

// The applications in the order given; each icon is made when the list first shows it.
class ApplicationList : public QAbstractListModel {
public:
    ApplicationList(std::vector<InstalledApplication> applications, EntryIcon icon, QObject* parent)
        : QAbstractListModel(parent),
          applications_(std::move(applications)),
          icon_(std::move(icon)),
          icons_(applications_.size()) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(applications_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        const auto row = static_cast<std::size_t>(index.row());
        switch (role) {
            case Qt::DisplayRole: return QString::fromStdString(applications_[row].name);
            case Qt::DecorationRole: return icon_at(row);
            case entry_role: return QString::fromStdString(applications_[row].entry.string());
            default: return {};
        }
    }

private:
    QVariant icon_at(std::size_t row) const {
        if (!icons_[row]) {
            const IconHandle icon = icon_(applications_[row].entry);
            QPixmap pixmap;
            if (icon) {
                pixmap = QPixmap::fromImage(to_qimage(*icon));
                pixmap.setDevicePixelRatio(static_cast<double>(icon->side) / list_icon_size);
            }
            icons_[row] = QIcon(pixmap);
        }
        return *icons_[row];
    }

    std::vector<InstalledApplication> applications_;
    EntryIcon icon_;
    mutable std::vector<std::optional<QIcon>> icons_;
};

// In the order of the user's language; where the locale names none (C, POSIX), English
// order rather than that of the character codes ("Éditeur" among the E's, "Terminal 9"
// before "Terminal 10").
void sort_by_name(std::vector<InstalledApplication>& applications) {
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(applications.begin(), applications.end(),
                     [&](const InstalledApplication& a, const InstalledApplication& b) {
                         return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
                     });
}

}  // namespace

ApplicationChooser::ApplicationChooser(std::vector<InstalledApplication> applications, EntryIcon icon,
                                       QWidget* parent)
    : FixedDialog(parent) {
    set_up_dialog_window(*this, "Applications", {5400, 6300});
    add_label(*this, "find_label", "Find:", {180, 210, 570, 195}, Qt::AlignLeft | Qt::AlignTop);
    find_field_ = new QLineEdit(this);
    find_field_->setObjectName("find_field");
    place(*find_field_, {750, 150, 4470, 375});
    list_ = new QListView(this);
    list_->setObjectName("application_list");
    place(*list_, {180, 660, 5040, 4770});
    list_->setIconSize({list_icon_size, list_icon_size});
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ok_ = add_button(*this, "ok_button", "OK", {1350, 5640, 1200, 450});
    QPushButton* cancel = add_button(*this, "cancel_button", "Cancel", {2850, 5640, 1200, 450});
    make_ok_button(*this, *ok_);

    sort_by_name(applications);
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(new ApplicationList(std::move(applications), std::move(icon), this));
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    list_->setModel(shown_);

    connect(find_field_, &QLineEdit::textChanged, this, [this](const QString& text) { filter(text); });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { set_ok_enabled(); });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) accept();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    find_field_->installEventFilter(this);
    find_field_->setFocus();
    filter({});
}

std::optional<std::filesystem::path> ApplicationChooser::chosen() const {
    const QModelIndex current = list_->currentIndex();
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
            QCoreApplication::sendEvent(list_, event);
            return true;
        default: return false;
    }
}

void ApplicationChooser::filter(const QString& text) {
    shown_->setFilterFixedString(text);
    list_->setCurrentIndex(shown_->index(0, 0));
    set_ok_enabled();
}

void ApplicationChooser::set_ok_enabled() { ok_->setEnabled(chosen().has_value()); }

std::optional<std::filesystem::path> choose_application(QWidget* parent) {
    const DesktopSearch search = desktop_search_from_environment(QIcon::themeName().toStdString());
    const double ratio = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
    DesktopIconExtractor icons("", search, icon_side_for(ratio), image_file_icon, file_type_icon_names);
    ApplicationChooser chooser(
        installed_applications(search.application_dirs, messages_locale_from_environment(),
                               current_desktops_from_environment()),
        [&icons](const std::filesystem::path& entry) { return resolve_icon(icons, "", entry.string(), 0, ""); },
        parent);
    if (parent != nullptr) open_beside(chooser, *parent, Beside::right_or_left);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.chosen();
}

}  // namespace tavilune
