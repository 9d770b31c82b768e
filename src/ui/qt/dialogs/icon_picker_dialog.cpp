/*
 * Builds the icon picker from form geometry and drives it. The drive combo, the FolderList and the
 * file list choose an icon source, IconPickerState keeps the file, page and selected cell, and the
 * PictureBox strip shows one page of icons. Each user action updates state_ first, then redraws
 * the strip, refreshes the path field and calls set_ok_enabled, so OK follows state_.choice().
 * folder_volume_ is the volume the folder list shows, and drive changes and typed paths keep it in
 * step with the combo. After the strip changes, announce_strip tells assistive technology.
 */
#include "ui/qt/dialogs/icon_picker_dialog.h"

#include "core/dialogs/icon_picker_form.h"
#include "core/dialogs/icon_strip.h"
#include "core/dialogs/picker_icon.h"
#include "core/icons/file_kinds.h"
#include "core/model/application_title.h"
#include "core/ports/icon_extractor.h"
#include "ui/qt/dialogs/dialog_placement.h"
#include "ui/qt/dialogs/folder_list.h"
#include "ui/qt/dialogs/picture_box.h"
#include "ui/qt/dialogs/picture_box_accessible.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace tavilune {

namespace {

// Builds the Qt colour from the red, green and blue parts of the core colour value.
QColor qt_colour(ColourValue colour) {
    const Rgb rgb = rgb_of(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// Icon files, libraries, programs and bitmaps, and the icon sources of the Linux desktop.
QStringList icon_source_patterns() {
    QStringList patterns;
    // Each extension becomes a glob by gaining a leading "*", read as Latin-1.
    const auto add = [&](std::string_view extension) { patterns << QStringLiteral("*") + QString::fromLatin1(extension); };
    std::for_each(windows_icon_extensions.begin(), windows_icon_extensions.end(), add);
    std::for_each(image_extensions.begin(), image_extensions.end(), add);
    add(desktop_entry_extension);
    return patterns;
}

// Strip coordinates map one to one onto the picture box's logical pixels.
QPoint strip_point(PixelPoint point) { return {point.x, point.y}; }

// A volume's folder of the moment: the current directory when the volume holds it, its
// top folder otherwise.
QString current_folder_on(const std::vector<Volume>& volumes, std::size_t volume) {
    const QString current = QDir::currentPath();
    // volume_holding gives an optional index, which compares unequal when no volume holds the
    // current directory, so the mount point is used then.
    if (volume_holding(volumes, current.toStdString()) == volume) return current;
    return QString::fromStdString(volumes[volume].mount_point);
}

}  // namespace

IconPickerDialog::IconPickerDialog(IconExtractor& extractor, std::vector<Volume> volumes, QWidget* parent)
    : FixedDialog(parent), extractor_(extractor), volumes_(std::move(volumes)), state_('/') {
    install_picture_box_accessibility();
    // With no volumes found, a single volume at "/" is added, so volumes_[folder_volume_] always
    // has an entry below.
    if (volumes_.empty()) volumes_.push_back({"/", ""});
    set_up_dialog_window(*this, icon_picker_form::caption, icon_picker_form::client);

    QPushButton* previous = add_button(*this, "previous_page_button", icon_picker_form::previous_page_caption,
                                      icon_picker_form::previous_page_button);
    strip_ = new PictureBox(pixel_rect(icon_picker_form::strip), qt_colour(strip_background), this);
    strip_->setObjectName("icon_strip");
    QPushButton* next = add_button(*this, "next_page_button", icon_picker_form::next_page_caption, icon_picker_form::next_page_button);
    set_font(*previous, icon_picker_form::page_button_point_size, Weight::bold);
    set_font(*next, icon_picker_form::page_button_point_size, Weight::bold);
    // "<" and ">" say nothing to a screen reader.
    previous->setAccessibleName("Previous icons");
    next->setAccessibleName("Next icons");

    QLabel* file_label = add_label(*this, "file_label", icon_picker_form::file_caption, icon_picker_form::file_label, Qt::AlignLeft | Qt::AlignTop);
    // The path field takes the top of the file list's place, the list the rest.
    path_field_ = new QLineEdit(this);
    path_field_->setObjectName("path_field");
    // The path field is 330 twips tall and the list starts 390 twips below its top, leaving a
    // 60-twip gap; the list is 390 twips shorter to keep the same bottom.
    constexpr TwipRect files_place = icon_picker_form::file_list;
    constexpr int path_field_height = 330;
    constexpr int path_field_pitch = 390;
    place(*path_field_, {files_place.left, files_place.top, files_place.width, path_field_height});
    path_field_->setAccessibleName("Path");
    files_ = new QListWidget(this);
    files_->setObjectName("file_list");
    place(*files_, {files_place.left, files_place.top + path_field_pitch, files_place.width,
                    files_place.height - path_field_pitch});
    name_by_label(*file_label, *files_);
    QLabel* drive_label = add_label(*this, "drive_label", icon_picker_form::drive_caption, icon_picker_form::drive_label, Qt::AlignLeft | Qt::AlignTop);
    drives_ = new QComboBox(this);
    drives_->setObjectName("drive_list");
    place(*drives_, icon_picker_form::drive_list);
    name_by_label(*drive_label, *drives_);
    for (const Volume& volume : volumes_) drives_->addItem(QString::fromStdString(volume_caption(volume)));
    QLabel* folder_label = add_label(*this, "folder_label", icon_picker_form::folder_caption, icon_picker_form::folder_label, Qt::AlignLeft | Qt::AlignTop);
    folders_ = new FolderList(this);
    folders_->setObjectName("folder_list");
    place(*folders_, icon_picker_form::folder_list);
    name_by_label(*folder_label, *folders_);

    ok_ = add_button(*this, "ok_button", icon_picker_form::ok_caption, icon_picker_form::ok_button);
    QPushButton* cancel = add_button(*this, "cancel_button", icon_picker_form::cancel_caption, icon_picker_form::cancel_button);
    make_ok_button(*this, *ok_);

    // Opens on the volume holding the current directory, or the first volume when none does.
    folder_volume_ = volume_holding(volumes_, QDir::currentPath().toStdString()).value_or(0);
    // Done before currentIndexChanged is connected below, so this does not run drive_changed.
    drives_->setCurrentIndex(static_cast<int>(folder_volume_));
    folders_->show_folder(QString::fromStdString(volumes_[folder_volume_].mount_point),
                          current_folder_on(volumes_, folder_volume_));
    show_files();
    // No file is chosen yet, so the field shows the folder.
    path_field_->setText(folders_->path());
    set_ok_enabled();

    connect(previous, &QPushButton::clicked, this, [this] { previous_page(); });
    connect(next, &QPushButton::clicked, this, [this] { next_page(); });
    strip_->on_press = [this](Qt::MouseButton button, QPoint position) { strip_pressed(button, position); };
    strip_->on_double_click = [this](Qt::MouseButton button, QPoint position) {
        strip_double_clicked(button, position);
    };
    // Lets eventFilter see the field's key presses before the dialog handles them.
    path_field_->installEventFilter(this);
    // A click counts also on the file already selected; the keyboard moves the current file.
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { file_clicked(item); });
    // Clicking a different file fires both signals, so file_clicked can run twice for one click; a
    // null item is ignored.
    connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { file_clicked(item); });
    folders_->on_path_changed = [this] { folder_changed(); };
    connect(drives_, &QComboBox::currentIndexChanged, this, [this](int index) { drive_changed(index); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Draws all strip_cell_count cells of the page that starts at first_icon; an empty handle leaves
// its cell blank, because draw_icon skips it.
void IconPickerDialog::see_icons() {
    // Clearing first also erases the selection outlines drawn by strip_pressed.
    strip_->clear();
    for (int cell = 0; cell < strip_cell_count; ++cell) {
        const IconHandle icon = icon_or_fallback(extractor_, state_.icon_source(), state_.first_icon() + cell);
        strip_->draw_icon(icon, strip_point(strip_icon_origin(cell)));
    }
    announce_strip(*this);
}

void IconPickerDialog::file_clicked(const QListWidgetItem* file) {
    if (file == nullptr) return;
    state_.file_clicked(folders_->path().toStdString(), file->text().toStdString());
    // The field shows the icon source that the state built from the folder and the file name.
    path_field_->setText(QString::fromStdString(state_.icon_source()));
    see_icons();
    set_ok_enabled();
}

// Runs once the folder list already shows the new folder: it refills the files, drops the source
// in state_, checks OK again and blanks the strip.
void IconPickerDialog::folder_changed() {
    show_files();
    path_field_->setText(folders_->path());
    state_.source_dropped();
    set_ok_enabled();
    strip_->clear();
    announce_strip(*this);
}

// Enter in the path field goes to the path, and never presses OK.
bool IconPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter pressed in the path field are consumed; returning true keeps them from
    // reaching the dialog's default button.
    if (watched != path_field_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    go_to_typed_path();
    return true;
}

// A folder moves the lists there; a file moves them to its folder and shows its icons as a
// click on it would. A path is taken from the folder on show unless it starts with "/", or
// "~", the home folder. A path that names neither is left in the field to be corrected.
void IconPickerDialog::go_to_typed_path() {
    QString typed = path_field_->text();
    // Only "~" alone or a leading "~/" is expanded: "~/icons" becomes the home path followed by
    // "/icons", and "~user" stays as typed.
    if (typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/"))) typed = QDir::homePath() + typed.mid(1);
    // A relative path resolves against the folder on show; an absolute one is kept as it is.
    const QFileInfo target(QDir(folders_->path()), typed);
    // Selecting the whole text lets the next keystroke replace it.
    if (typed.isEmpty() || !(target.isDir() || target.isFile())) return path_field_->selectAll();
    if (target.isDir()) return move_to_folder(QDir::cleanPath(target.absoluteFilePath()));
    // A file moves the lists to its parent folder, and cleanPath drops "." and ".." parts.
    move_to_folder(QDir::cleanPath(target.absolutePath()));
    const QList<QListWidgetItem*> listed = files_->findItems(target.fileName(), Qt::MatchExactly);
    // Making a listed file current fires currentItemChanged and so file_clicked, which sets the
    // source.
    if (!listed.isEmpty()) return files_->setCurrentItem(listed.constFirst());
    // A file that no pattern lists is taken here, with the same steps as file_clicked.
    state_.file_clicked(folders_->path().toStdString(), target.fileName().toStdString());
    path_field_->setText(QString::fromStdString(state_.icon_source()));
    see_icons();
    set_ok_enabled();
}

void IconPickerDialog::move_to_folder(const QString& folder) {
    // A folder outside every volume keeps the current volume.
    const std::size_t volume = volume_holding(volumes_, folder.toStdString()).value_or(folder_volume_);
    {
        // Blocked so that moving the combo does not run drive_changed, which would reopen the
        // volume's current folder instead of this one.
        const QSignalBlocker quiet(drives_);
        drives_->setCurrentIndex(static_cast<int>(volume));
    }
    folder_volume_ = volume;
    folders_->show_folder(QString::fromStdString(volumes_[volume].mount_point), folder);
    // Clears the source; a typed file has its source set afterwards by go_to_typed_path.
    folder_changed();
}

// A volume that cannot be read is refused, and the list goes back to the volume the
// folder list still shows, which counts as choosing that one again.
void IconPickerDialog::drive_changed(int index) {
    // -1 arrives when the combo has no current item.
    if (index < 0) return;
    const auto volume = static_cast<std::size_t>(index);
    if (!volume_readable(volumes_[volume])) {
        QMessageBox message(QMessageBox::Warning, QString::fromUtf8(application_title), icon_picker_form::drive_unavailable_message, QMessageBox::Ok, this);
        message.exec();
        // Not blocked, so drive_changed runs for folder_volume_. If that volume cannot be read
        // either, the warning shows again, but the index is already the same, so no further signal
        // follows and the loop ends.
        drives_->setCurrentIndex(static_cast<int>(folder_volume_));
        return;
    }
    folder_volume_ = volume;
    // Opens at the current directory if this volume holds it, otherwise at its mount point.
    folders_->show_folder(QString::fromStdString(volumes_[volume].mount_point), current_folder_on(volumes_, volume));
    folder_changed();
}

void IconPickerDialog::next_page() {
    // When the state reports no further page, nothing is redrawn.
    if (!state_.next_page()) return;
    see_icons();
    set_ok_enabled();
}

void IconPickerDialog::previous_page() {
    if (!state_.previous_page()) return;
    set_ok_enabled();
    see_icons();
}

void IconPickerDialog::strip_pressed(Qt::MouseButton button, QPoint position) {
    // Only the x position is passed, because cells lie in one row; any button other than left maps
    // to other.
    const auto cell = state_.strip_pressed(button == Qt::LeftButton ? PointerButton::left : PointerButton::other,
                                           position.x());
    // A press that selects no cell leaves the outlines and OK as they are.
    if (!cell) return;
    // Every cell gets the unselected outline, which erases the previous frame, and then the chosen
    // cell is outlined in the selected colour.
    for (int each = 0; each < strip_cell_count; ++each) {
        const StripBox frame = strip_cell_frame(each);
        strip_->draw_box_outline(strip_point(frame.top_left), strip_point(frame.bottom_right), qt_colour(strip_unselected_frame));
    }
    const StripBox frame = strip_cell_frame(*cell);
    strip_->draw_box_outline(strip_point(frame.top_left), strip_point(frame.bottom_right), qt_colour(strip_selected_frame));
    set_ok_enabled();
    announce_strip(*this);
}

void IconPickerDialog::select_cell(int cell) {
    const PixelPoint origin = strip_icon_origin(cell);
    // Presses the cell's centre: with an origin of (40, 4) and a 32-pixel icon, the press lands at
    // (56, 20).
    strip_pressed(Qt::LeftButton, QPoint(origin.x + IconImage::logical_size / 2, origin.y + IconImage::logical_size / 2));
}

// A double click picks the cell as a press does, and is OK when that selected one.
void IconPickerDialog::strip_double_clicked(Qt::MouseButton button, QPoint position) {
    strip_pressed(button, position);
    // Without a choice the dialog stays open, and the double click acts as a single press.
    if (state_.choice()) accept();
}

void IconPickerDialog::show_files() {
    // Blocked so that clearing and refilling does not fire currentItemChanged into file_clicked.
    const QSignalBlocker quiet(files_);
    files_->clear();
    // Only files that match the icon patterns, sorted by name ignoring case.
    files_->addItems(QDir(folders_->path()).entryList(icon_source_patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void IconPickerDialog::set_ok_enabled() { ok_->setEnabled(state_.choice().has_value()); }

std::optional<IconChoice> pick_icon(IconExtractor& extractor, QWidget* parent) {
    IconPickerDialog picker(extractor, mounted_volumes(), parent);
    // Without a parent, Qt's default placement is kept.
    if (parent != nullptr) open_beside(picker, *parent, Beside::right_or_left);
    if (picker.exec() != QDialog::Accepted) return std::nullopt;
    // The picker still exists after exec, so its choice can be read before it goes out of scope.
    return picker.choice();
}

}  // namespace tavilune
