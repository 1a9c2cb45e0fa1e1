#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace domv {

// Calls from an earlier subsystem into a later one, and services the program
// installs at start, go through typed hooks. Every hook is a row of the
// catalogue (core/Hooks.cpp): its name, its signature, the subsystem that
// installs it, what the caller does while nobody installed it, and the windows
// and commands that need it. The later subsystem installs it in its
// registration routine, which the program entry calls (app/ProgrammRegistrierung);
// the hook test of app/ lists every hook and fails when one that a registered
// window needs is missing.
//
// Declaring, in the header of the calling side:
//     Hook<int(QWidget* parent)>& musterkontenrahmenListe();
// and in its .cpp:
//     Hook<int(QWidget*)>& musterkontenrahmenListe()
//     { static Hook<int(QWidget*)> h("musterkontenrahmenListe"); return h; }
// Installing, in the later subsystem's registration routine:
//     WindowHooks::musterkontenrahmenListe() = [](QWidget* parent) { ... };
// Calling:
//     WindowHooks::kontostaendeAktualisieren()(db, onr, this);
// A hook nobody installed never does nothing in silence: calling it shows "Die
// Funktion … steht in dieser Version noch nicht zur Verfügung." (a window the
// user asked for) or logs that its optional step was skipped, and returns a
// value-initialised result. Where the result matters, the caller asks
// verfuegbar() first and goes its own way.

// What the caller does while nobody installed a hook.
enum class HookVorgabe {
    NichtVerfuegbar, // the not-available message: a window the user asked for is missing
    Weiter,          // the caller goes on as when its optional step is skipped (the catalogue says how)
};

struct HookBeschreibung {
    QString name;
    QString signatur;
    QString installiertVon; // the subsystem folder whose registration installs it
    HookVorgabe vorgabe = HookVorgabe::NichtVerfuegbar;
    // NichtVerfuegbar: the function's caption in the message; Weiter: what the caller does instead.
    QString vorgabeText;
    // Registered windows, pages and commands that call it ("TBuchenDlg", "BEinAusClick", ...).
    QStringList gebrauchtVon;
};

// Every hook of the program.
const std::vector<HookBeschreibung>& hookKatalog();
// The row of a hook; nullptr for a name the catalogue does not have.
const HookBeschreibung* hookBeschreibung(const QString& name);

// Which hooks are installed now, and which subsystems' registration ran.
class HookRegistry {
public:
    static HookRegistry& instance();
    bool installiert(const QString& name) const;
    void setInstalliert(const QString& name, bool installiert);
    // The program's registration notes each subsystem it registered.
    void subsystemRegistriert(const QString& folder);
    bool subsystemIstRegistriert(const QString& folder) const;
    QStringList registrierteSubsysteme() const { return m_subsysteme; }
    // A registered subsystem names the hooks whose windows it does not have yet;
    // their callers keep the catalogue's default, and the hook test lists them
    // as not built instead of missing.
    void nochNichtGebaut(const QStringList& namen);
    bool istNochNichtGebaut(const QString& name) const { return m_nichtGebaut.contains(name); }

private:
    QStringList m_installiert;
    QStringList m_subsysteme;
    QStringList m_nichtGebaut;
};

class HookBasis {
public:
    const HookBeschreibung& beschreibung() const { return *m_beschreibung; }
    const QString& name() const { return m_beschreibung->name; }

protected:
    explicit HookBasis(const char* name);
    HookBasis(const HookBasis&) = default;
    HookBasis& operator=(const HookBasis&) { return *this; } // a hook keeps its own name
    void zustand(bool installiert) const;
    // What happens at a call while the hook is empty: the not-available message
    // or a line in the log.
    void fehlt() const;

private:
    const HookBeschreibung* m_beschreibung;
};

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> : public HookBasis {
public:
    using Funktion = std::function<R(A...)>;

    explicit Hook(const char* name)
        : HookBasis(name)
    {
    }
    Hook(const Hook& o)
        : HookBasis(o)
        , m_f(o.m_f)
    {
    }
    // Installs (a callable) or removes (nullptr, {}) the hook.
    Hook& operator=(Funktion f)
    {
        m_f = std::move(f);
        zustand(bool(m_f));
        return *this;
    }
    Hook& operator=(const Hook& o)
    {
        if (this != &o)
            *this = o.m_f;
        return *this;
    }

    bool installiert() const { return bool(m_f); }
    explicit operator bool() const { return installiert(); }
    // True when installed; otherwise shows the not-available message (or logs
    // the skipped step) and gives false.
    bool verfuegbar() const
    {
        if (!m_f)
            fehlt();
        return bool(m_f);
    }
    const Funktion& funktion() const { return m_f; }

    R operator()(A... args) const
    {
        if (!m_f) {
            fehlt();
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return m_f(std::forward<A>(args)...);
    }

private:
    Funktion m_f;
};

// A hook replaced for a while (tests put fakes in): the former function comes back at the end.
template <class H>
class HookErsatz {
public:
    HookErsatz(H& hook, typename H::Funktion ersatz)
        : m_hook(hook)
        , m_vorher(hook.funktion())
    {
        m_hook = std::move(ersatz);
    }
    ~HookErsatz() { m_hook = m_vorher; }
    HookErsatz(const HookErsatz&) = delete;
    HookErsatz& operator=(const HookErsatz&) = delete;

private:
    H& m_hook;
    typename H::Funktion m_vorher;
};

}
