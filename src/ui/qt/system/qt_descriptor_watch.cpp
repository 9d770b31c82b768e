#include "ui/qt/system/qt_descriptor_watch.h"

#include <QSocketNotifier>

namespace tavilune {

QtDescriptorWatch::QtDescriptorWatch() = default;

QtDescriptorWatch::~QtDescriptorWatch() = default;

void QtDescriptorWatch::watch(int fd, std::function<void()> readable) {
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, std::move(readable));
    notifiers_[fd] = std::move(notifier);
}

void QtDescriptorWatch::unwatch(int fd) {
    const auto found = notifiers_.find(fd);
    if (found == notifiers_.end()) return;
    // Perhaps called from the notifier's own signal: it is switched off at once and deleted
    // later, before its descriptor is closed and perhaps reused.
    found->second->setEnabled(false);
    found->second.release()->deleteLater();
    notifiers_.erase(found);
}

}  // namespace tavilune
