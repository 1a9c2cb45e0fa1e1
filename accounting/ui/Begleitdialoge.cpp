#include "accounting/ui/Begleitdialoge.h"

#include <QDialog>

namespace domv {

Begleitdialoge& Begleitdialoge::instance()
{
    static Begleitdialoge r;
    return r;
}

void Begleitdialoge::add(const QString& name, Fabrik fabrik)
{
    m_fabriken.insert(name, std::move(fabrik));
}

void Begleitdialoge::remove(const QString& name)
{
    m_fabriken.remove(name);
}

QDialog* Begleitdialoge::erzeugen(const QString& name, QWidget* parent) const
{
    const auto it = m_fabriken.constFind(name);
    if (it == m_fabriken.cend() || !*it)
        return nullptr;
    return (*it)(parent);
}

const QStringList& Begleitdialoge::reihenfolge()
{
    static const QStringList namen = {
        QStringLiteral("TUmbuchDlg"),     QStringLiteral("TBrennMDlg"),         QStringLiteral("TManSollBDlg"),
        QStringLiteral("TRueckBKtoDlg"),  QStringLiteral("TBASollEinzDlg"),     QStringLiteral("TUebDlg"),
        QStringLiteral("TRLBuchenDlg"),   QStringLiteral("TOnlSplitBetragDlg"), QStringLiteral("TOnlSplitEdDlg"),
        QStringLiteral("TBuVorlagDlg"),   QStringLiteral("THDBetragEditDlg"),
    };
    return namen;
}

}
