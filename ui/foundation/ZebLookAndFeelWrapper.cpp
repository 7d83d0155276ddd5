#include "ui/foundation/ZebLookAndFeelWrapper.h"

namespace juce
{
namespace
{
struct SharedLookAndFeelHolder
{
    SpinLock lock;
    ZebLookAndFeelWrapper* current = nullptr;
    std::weak_ptr<ZebLookAndFeelWrapper> shared;
};

SharedLookAndFeelHolder& sharedLookAndFeelHolder()
{
    static SharedLookAndFeelHolder holder;
    return holder;
}

// Deletes on the message thread: there at once, from elsewhere through the message queue (or at
// once when there is no message loop any more).
void deleteOnMessageThread(ZebLookAndFeelWrapper* wrapper)
{
    auto* messages = MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr || messages->isThisTheMessageThread() ||
        !MessageManager::callAsync([wrapper] { delete wrapper; }))
        delete wrapper;
}
} // namespace

ZebLookAndFeelWrapper::ZebLookAndFeelWrapper()
{
    LookAndFeel::setDefaultLookAndFeel(&instance);
}

ZebLookAndFeelWrapper::~ZebLookAndFeelWrapper()
{
    // A newer wrapper may already be installed when this one is deleted late; it stays.
    Desktop& desktop = Desktop::getInstance();
    if (&desktop.getDefaultLookAndFeel() == &instance)
        desktop.setDefaultLookAndFeel(nullptr);
}

std::shared_ptr<ZebLookAndFeelWrapper> ZebLookAndFeelWrapper::getShared()
{
    SharedLookAndFeelHolder& holder = sharedLookAndFeelHolder();
    const SpinLock::ScopedLockType scoped(holder.lock);
    if (auto live = holder.shared.lock(); live != nullptr && holder.current != nullptr)
        return live;
    std::shared_ptr<ZebLookAndFeelWrapper> created(new ZebLookAndFeelWrapper(), deleteOnMessageThread);
    holder.current = created.get();
    holder.shared = created;
    return created;
}
} // namespace juce
