#pragma once

#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>

#include <algorithm>
#include <list>
#include <mutex>

// A list that both threads reach, behind a lock its owner names: every way in takes the lock,
// and readers get copies or a walk under it. The object manager keeps its lists of animals,
// buildings, thrown weapons and labelled objects in four of these, behind gomMutex.
template <class T> class LockedList {
public:
    explicit LockedList(std::recursive_mutex& lock) : m_lock(lock) {}
    LockedList(const LockedList&) = delete;
    LockedList& operator=(const LockedList&) = delete;

    void Add(const T& value)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_items.push_back(value);
    }
    // Appends the value unless the list holds it.
    void AddOnce(const T& value)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (std::find(m_items.begin(), m_items.end(), value) == m_items.end())
            m_items.push_back(value);
    }
    // Removes every occurrence.
    void Remove(const T& value)
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_items.remove(value);
    }
    std::list<T> Copy() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return m_items;
    }
    // Calls f on each item in order, the lock held throughout: for walks that must see the
    // items as they are, such as drawing.
    template <class F> void ForEach(F f) const
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (const T& item : m_items)
            f(item);
    }

    // Saved as the plain list alone (see the serialization level below), without the lock: an
    // archive runs under fileMutex, after which no other lock may be taken, and nothing changes
    // the lists while the world is saved or loaded.
    template <class Archive> void serialize(Archive& ar, unsigned) { ar& m_items; }

private:
    std::recursive_mutex& m_lock;
    std::list<T> m_items;
};

// Neither a class record nor a class number of its own in an archive (untracked, it never takes
// one): the saved bytes are those of the list alone.
namespace boost {
namespace serialization {
template <class T> struct implementation_level<LockedList<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<object_serializable> type;
    BOOST_STATIC_CONSTANT(int, value = implementation_level::type::value);
};
template <class T> struct tracking_level<LockedList<T>> {
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_never> type;
    BOOST_STATIC_CONSTANT(int, value = tracking_level::type::value);
};
} // namespace serialization
} // namespace boost
