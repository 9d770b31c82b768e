// A stand-in for the bar that only claims its instance: prints "first", "second" or
// "refused" and the reason, then,
// when first, "raised" for every later start that asks, until it is killed. With
// "spawn" as the third argument the first also starts a long-lived child, as the bar
// starts programs, and prints "child <pid>".
#include "os/posix/posix_instance_guard.h"
#include "ui/qt/system/qt_descriptor_watch.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    tavilune::QtDescriptorWatch watch;
    tavilune::PosixInstanceGuard instance(std::filesystem::path(argv[1]), argv[2], watch, std::chrono::milliseconds(1500));
    const tavilune::ClaimOutcome claim = instance.claim();
    if (claim.claim == tavilune::InstanceClaim::second) {
        std::puts("second");
        return 0;
    }
    if (claim.claim == tavilune::InstanceClaim::refused) {
        std::printf("refused %s\n", claim.reason.c_str());
        return 1;
    }
    instance.set_raise_handler([] {
        std::puts("raised");
        std::fflush(stdout);
    });
    std::puts("first");
    qint64 child = 0;
    if (argc > 3 && std::string(argv[3]) == "spawn" && QProcess::startDetached("sleep", {"30"}, {}, &child))
        std::printf("child %lld\n", static_cast<long long>(child));
    std::fflush(stdout);
    return app.exec();
}
