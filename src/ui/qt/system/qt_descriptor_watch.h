/*
 * Keeps one socket notifier per watched descriptor, owned by this object, so that each
 * descriptor's callback runs on the event loop until it is unwatched.
 */
#pragma once

#include "os/posix/descriptor_watch.h"

#include <QObject>

#include <map>
#include <memory>

class QSocketNotifier;

namespace tavilune {

// Descriptors watched by the event loop through socket notifiers.
class QtDescriptorWatch final : public QObject, public DescriptorWatch {
public:
    QtDescriptorWatch();
    ~QtDescriptorWatch() override;
    QtDescriptorWatch(const QtDescriptorWatch&) = delete;
    QtDescriptorWatch& operator=(const QtDescriptorWatch&) = delete;

    void watch(int fd, std::function<void()> readable) override;
    void unwatch(int fd) override;

private:
    // Keyed by descriptor: watching one again replaces, and destroys, its earlier notifier.
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
};

}  // namespace tavilune
