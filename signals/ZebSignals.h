#pragma once

// Synchronous multicast signals with automatic disconnection.
//
// An object that announces an event holds a ZebSignals::Signal for it; an object that listens
// derives from ZebSignals::Trackable and connects one of its member functions. Emitting calls
// every connected slot on the emitting thread, in connection order. Whichever side is destroyed
// first cuts the connection, so a signal never calls a destroyed receiver.
//
// Signals are also emitted on the audio thread, so an emission takes no lock and allocates
// nothing: slots that are disconnected while an emission runs stay in place (skipped, their
// bound methods kept alive) and are removed once the outermost emission has finished.
// Connect, emit, disconnect and destruction of one signal must not overlap across threads.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Placeholder for the N-th signal argument, usable wherever std::placeholders are.
template <int N>
struct ArgPlaceholder
{
};

template <int N>
struct std::is_placeholder<ArgPlaceholder<N>> : std::integral_constant<int, N>
{
};

namespace ZebSignals
{
template <typename Signature, typename Collector>
class Signal;

namespace Lib
{
template <typename Result>
struct CollectorDefault;

// Slots return nothing, nothing is collected, and an emission never stops early.
template <>
struct CollectorDefault<void>
{
};

template <typename Collector, typename Signature>
class CollectorInvocation;

template <typename... Args>
class CollectorInvocation<CollectorDefault<void>, void(Args...)>
{
protected:
    // Calls one slot; tells the emission whether to go on. Arguments are passed on as lvalues,
    // so every slot receives its own copy of a by-value argument.
    bool invoke(const std::function<void(Args...)>& slot, std::add_lvalue_reference_t<Args>... args) const
    {
        slot(args...);
        return true;
    }
};

class ConnectionBase
{
public:
    virtual ~ConnectionBase() = default;
    virtual void disconnect() = 0;
};

template <typename Signature, typename Collector>
class ProtoSignal;

template <typename Signature, typename Collector>
class Connection;

template <typename Collector, typename... Args>
class Connection<void(Args...), Collector> final : public ConnectionBase
{
public:
    using Owner = ProtoSignal<void(Args...), Collector>;

    Connection(Owner& signal, std::function<void(Args...)> slot) : mSignal(&signal), mSlot(std::move(slot)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() override { disconnect(); }

    // Removes the slot from its signal if both still exist; further calls do nothing.
    void disconnect() override
    {
        if (mSignal != nullptr)
        {
            // The signal may release this connection, so nothing here is touched afterwards.
            std::exchange(mSignal, nullptr)->release(*this);
        }
    }

    bool connected() const { return mSignal != nullptr; }

private:
    friend Owner;

    Owner* mSignal;
    std::function<void(Args...)> mSlot;
};

template <typename Collector, typename... Args>
class ProtoSignal<void(Args...), Collector> : private CollectorInvocation<Collector, void(Args...)>
{
public:
    using ConnectionType = Connection<void(Args...), Collector>;

    ProtoSignal() = default;
    // Connections reach their signal by address: a signal never moves.
    ProtoSignal(const ProtoSignal&) = delete;
    ProtoSignal& operator=(const ProtoSignal&) = delete;

    // Calls every connected slot in connection order. Slots connected during the emission run in
    // it too; slots disconnected during it are not called again. A throwing slot ends the emission
    // and the exception reaches the emitter; every connection is kept.
    void emit(Args... args)
    {
        if (mConnections.empty())
            return;
        EmissionScope scope(*this);
        // By index: a connect from a slot may reallocate the list, never the connections in it.
        for (std::size_t i = 0; i < mConnections.size(); ++i)
        {
            ConnectionType& connection = *mConnections[i];
            if (connection.connected() && !this->invoke(connection.mSlot, args...))
                break;
        }
    }

protected:
    ~ProtoSignal()
    {
        // Detach first, so no connection comes back to a list that is being torn down.
        for (auto it = mConnections.rbegin(); it != mConnections.rend(); ++it)
            (*it)->mSignal = nullptr;
        while (!mConnections.empty())
            mConnections.pop_back();
    }

    void append(std::shared_ptr<ConnectionType> connection) { mConnections.push_back(std::move(connection)); }

private:
    friend ConnectionType;

    class EmissionScope
    {
    public:
        explicit EmissionScope(ProtoSignal& signal) : mSignal(signal) { ++mSignal.mEmissions; }
        ~EmissionScope()
        {
            if (--mSignal.mEmissions == 0 && mSignal.mHasDisconnected)
                mSignal.prune();
        }
        EmissionScope(const EmissionScope&) = delete;
        EmissionScope& operator=(const EmissionScope&) = delete;

    private:
        ProtoSignal& mSignal;
    };

    // Called by a connection that has just been disconnected (its signal pointer already cleared).
    void release(ConnectionType& connection)
    {
        if (mEmissions > 0)
        {
            // An emission may be positioned on it or about to step over it: remove it afterwards.
            mHasDisconnected = true;
            return;
        }
        for (auto it = mConnections.begin(); it != mConnections.end(); ++it)
        {
            if (it->get() == &connection)
            {
                // Destroy the slot only after the list is consistent again.
                std::shared_ptr<ConnectionType> removed = std::move(*it);
                mConnections.erase(it);
                return;
            }
        }
    }

    void prune()
    {
        mHasDisconnected = false;
        std::erase_if(mConnections, [](const auto& connection) { return !connection->connected(); });
    }

    std::vector<std::shared_ptr<ConnectionType>> mConnections;
    unsigned mEmissions = 0;
    bool mHasDisconnected = false;
};

template <typename Method>
struct MethodArity;

template <typename Result, typename Class, typename... Params>
struct MethodArity<Result (Class::*)(Params...)> : std::integral_constant<std::size_t, sizeof...(Params)>
{
};

template <typename Result, typename Class, typename... Params>
struct MethodArity<Result (Class::*)(Params...) const> : std::integral_constant<std::size_t, sizeof...(Params)>
{
};

template <typename Result, typename Class, typename... Params>
struct MethodArity<Result (Class::*)(Params...) noexcept> : std::integral_constant<std::size_t, sizeof...(Params)>
{
};

template <typename Result, typename Class, typename... Params>
struct MethodArity<Result (Class::*)(Params...) const noexcept> : std::integral_constant<std::size_t, sizeof...(Params)>
{
};
} // namespace Lib

// Base of every receiver: its destruction disconnects every connection to it that still exists.
class Trackable
{
public:
    Trackable() = default;
    // A copy is a new receiver: it has no connections of its own, and keeps the ones it has.
    Trackable(const Trackable&) noexcept {}
    Trackable& operator=(const Trackable&) noexcept { return *this; }

    virtual ~Trackable()
    {
        const auto connections = std::move(mConnections);
        for (const auto& entry : connections)
        {
            if (const auto connection = entry.lock())
                connection->disconnect();
        }
    }

private:
    template <typename Signature, typename Collector>
    friend class Signal;

    void track(std::weak_ptr<Lib::ConnectionBase> connection)
    {
        // Drop entries of ended connections before the list would grow, so a long-lived receiver
        // stays proportional to its live connections.
        if (mConnections.size() == mConnections.capacity())
            std::erase_if(mConnections, [](const auto& entry) { return entry.expired(); });
        mConnections.push_back(std::move(connection));
    }

    std::vector<std::weak_ptr<Lib::ConnectionBase>> mConnections;
};

template <typename Signature, typename Collector = Lib::CollectorDefault<void>>
class Signal;

template <typename Collector, typename... Args>
class Signal<void(Args...), Collector> : public Lib::ProtoSignal<void(Args...), Collector>
{
    using Base = Lib::ProtoSignal<void(Args...), Collector>;

public:
    Signal() = default;
    virtual ~Signal() = default;

    // Connects method, bound to receiver, to the first k signal arguments (k being the method's
    // parameter count); the remaining arguments are dropped.
    template <typename Method, typename Receiver>
    void connect(Method method, Receiver* receiver)
    {
        constexpr std::size_t arity = Lib::MethodArity<Method>::value;
        static_assert(arity <= sizeof...(Args), "the method takes more parameters than the signal has arguments");
        connectSlot(bindLeading(method, receiver, std::make_index_sequence<arity>{}), receiver);
    }

    // Connects method bound to receiver and to the given values, in order; a value may be a
    // placeholder for a signal argument. Signal arguments that no placeholder names are dropped.
    template <typename Method, typename Receiver, typename... Values>
    void connect(Method method, Receiver* receiver, Values&&... values)
    {
        // NOLINTNEXTLINE(modernize-avoid-bind): the values may be std::bind's placeholders.
        connectSlot(std::bind(method, receiver, std::forward<Values>(values)...), receiver);
    }

private:
    template <typename Method, typename Receiver, std::size_t... Index>
    static auto bindLeading(Method method, Receiver* receiver, std::index_sequence<Index...>)
    {
        // The bound call drops the trailing arguments the slot does not take, which a lambda
        // would have to pick out by hand.
        // NOLINTNEXTLINE(modernize-avoid-bind)
        return std::bind(method, receiver, ArgPlaceholder<static_cast<int>(Index) + 1>{}...);
    }

    template <typename Bound, typename Receiver>
    void connectSlot(Bound&& bound, Receiver* receiver)
    {
        static_assert(std::is_base_of_v<Trackable, Receiver>, "a receiver must derive from ZebSignals::Trackable");
        std::function<void(Args...)> slot(std::forward<Bound>(bound));
        // Not yet in this signal's list: if a later step throws, destroying it leaves nothing behind.
        std::shared_ptr<typename Base::ConnectionType> connection(
            new typename Base::ConnectionType(*this, std::move(slot)));
        static_cast<Trackable*>(receiver)->track(connection);
        this->append(std::move(connection));
    }
};
} // namespace ZebSignals
