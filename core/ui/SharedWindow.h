#pragma once
#include <functional>
#include <utility>

namespace domv {

// A window the program keeps once for the whole run and that many windows use (the
// report chooser, the account picker). The start gives it the way to make the
// window; the window is made when a caller first uses it (-> or *), not before
// the main window shows. A window given to it directly (tests) is used as it is;
// the window's destructor empties it (= nullptr).
template <class T>
class SharedWindow {
public:
    using Factory = std::function<T*()>;
    void setFactory(Factory factory) { m_factory = std::move(factory); }
    SharedWindow& operator=(T* window)
    {
        m_window = window;
        return *this;
    }
    // The window; made now when it does not exist yet (nullptr when it cannot be).
    T* get()
    {
        if (!m_window && m_factory)
            m_window = m_factory();
        return m_window;
    }
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    // As a pointer: the window made so far, without making one.
    operator T*() const { return m_window; }
    T* existing() const { return m_window; }
    // Whether the window exists or can be made.
    explicit operator bool() const { return m_window || m_factory; }
    bool operator!() const { return !bool(*this); }
    bool operator==(const T* window) const { return m_window == window; }
    // The window made is deleted, none is made again.
    void release()
    {
        m_factory = {};
        delete std::exchange(m_window, nullptr);
    }

private:
    T* m_window = nullptr;
    Factory m_factory;
};

}
