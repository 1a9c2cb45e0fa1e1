#include "core/ui/TPasswFirstDlg.h"
#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace domv {

TPasswFirstDlg::TPasswFirstDlg(bool mitCrm, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswFirstDlg"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    DialogParts::helpKey(this, 245);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Seiten"));
    auto page = [&](const QString& name, const QStringList& lines) {
        auto* w = new QWidget(m_pages);
        w->setObjectName(name);
        auto* l = new QVBoxLayout(w);
        for (const QString& line : lines) {
            auto* lab = new QLabel(line, w);
            lab->setWordWrap(true);
            l->addWidget(lab);
        }
        m_pages->addWidget(w);
        return w;
    };
    QWidget* crm = page(QStringLiteral("crm"),
                        {QStringLiteral("Ihre Verwalterdaten und Kennwort"),
                         QStringLiteral("Klicken Sie auf \"Weiter\", um die Stammdaten Ihrer Verwaltung einzugeben."),
                         QStringLiteral("Jeder Mitarbeiter meldet sich mit seinem eigenen Kennwort an. Im CRM verwalten "
                                        "Sie Termine, Aufgaben, Anrufe und Vorgänge Ihrer Mitarbeiter.")});
    QWidget* nocrm = page(QStringLiteral("nocrm"),
                          {QStringLiteral("Klicken Sie auf \"Weiter\", um Ihre eigenen Verwalter-Stammdaten einzugeben."),
                           QStringLiteral("Jeder Verwalter hat ein eigenes Kennwort, mit dem er sich beim Start anmeldet.")});
    m_pages->setCurrentWidget(mitCrm ? crm : nocrm);
    m_next = DialogParts::button(this, QStringLiteral("&Weiter"), QStringLiteral("BtnWeiter"));
    m_next->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_pages);
    lay->addLayout(DialogParts::buttonRow(m_next, nullptr));
    connect(m_next, &QPushButton::clicked, this, &QDialog::accept);
}

}
