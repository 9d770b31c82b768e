#include "ui/qt/dialogs/file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace tavilune {

std::optional<std::string> choose_application_file(QWidget* parent, const std::string& start_folder) {
    // The Windows twelve, and the installed applications of the Linux desktop.
    const QStringList filters{"All Files (*)", "*.exe (*.exe)", "*.lnk (*.lnk)", "*.pif (*.pif)",
                              "*.bat (*.bat)", "*.txt (*.txt)", "*.doc (*.doc)", "*.bmp (*.bmp)",
                              "*.wav (*.wav)", "*.avi (*.avi)", "*.jpg (*.jpg)", "*.ico (*.ico)",
                              "Applications (*.desktop)"};
    QString selected_filter = filters.front();
    const QString file = QFileDialog::getOpenFileName(parent, "Select Application", QString::fromStdString(start_folder),
                                                      filters.join(";;"), &selected_filter);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

}  // namespace tavilune
