#include "desktop/MprisRootAdaptor.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, std::function<void()> raise)
    : QDBusAbstractAdaptor(parent), RaiseWindow(std::move(raise)) {}

void MprisRootAdaptor::Raise() {
    if (RaiseWindow) RaiseWindow();
}
