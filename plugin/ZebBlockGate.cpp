#include "plugin/ZebBlockGate.h"

// Each side first announces itself, then looks at the other, both in sequentially consistent
// order: whichever comes second sees the first, so a block and a closer never both go on.

ZebBlockGate::Block::Block(ZebBlockGate& owner) : gate(owner)
{
    gate.blockThread.store(std::this_thread::get_id());
    isEntered = gate.closers.load() == 0;
    if (!isEntered)
        gate.blockThread.store(std::thread::id());
}

ZebBlockGate::Block::~Block()
{
    if (isEntered)
        gate.blockThread.store(std::thread::id());
}

ZebBlockGate::Closed::Closed(ZebBlockGate& owner) : gate(owner)
{
    gate.closers.fetch_add(1);
    // A block is short, and waiting here never holds up the audio thread.
    while (gate.blockThread.load() != std::thread::id())
        std::this_thread::yield();
}

ZebBlockGate::Closed::~Closed()
{
    gate.closers.fetch_sub(1);
}

bool ZebBlockGate::isInBlockOnCallingThread() const
{
    return blockThread.load() == std::this_thread::get_id();
}
