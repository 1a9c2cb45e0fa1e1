#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace domv {

// The companion dialogs of the booking dialog, by class name. The subsystem that
// owns one (receivables, reserves, heating costs, accounting itself) registers
// its factory at start; the booking dialog makes each registered one once, in
// the order below, keeps it while it lives (its parent is the booking dialog)
// and hands values over through the dialog's own interface. A companion that
// nobody registered is missing, and the command that needs it says so.
class Begleitdialoge {
public:
    using Fabrik = std::function<QDialog*(QWidget* parent)>;
    static Begleitdialoge& instance();

    void add(const QString& name, Fabrik fabrik);
    void remove(const QString& name);
    bool has(const QString& name) const { return m_fabriken.contains(name); }
    // A new instance, or nullptr when the name is not registered.
    QDialog* erzeugen(const QString& name, QWidget* parent) const;

    // The companions in the order the booking dialog makes them: "TUmbuchDlg",
    // "TBrennMDlg", "TManSollBDlg", "TRueckBKtoDlg", "TBASollEinzDlg", "TUebDlg",
    // "TRLBuchenDlg", "TOnlSplitBetragDlg", "TOnlSplitEdDlg", "TBuVorlagDlg",
    // "THDBetragEditDlg".
    static const QStringList& reihenfolge();

private:
    QHash<QString, Fabrik> m_fabriken;
};

}
