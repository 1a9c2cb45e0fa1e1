#include "shell/ui/TErsterVerwalterDlg.h"
#include "core/Login.h"
#include "core/Messages.h"
#include "core/db/Database.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TErsterVerwalterDlg::TErsterVerwalterDlg(Database& db, int verwNr, bool mitarbeiter, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_verwNr(verwNr)
    , m_mitarbeiter(mitarbeiter)
{
    setObjectName(QStringLiteral("ErsterVerwalterDlg"));
    setWindowTitle(mitarbeiter ? QStringLiteral("Stammdaten Verwaltung") : QStringLiteral("Stammdaten Verwalter"));
    auto edit = [this](const QString& name, int maxLen) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLen);
        return e;
    };
    m_name = edit(QStringLiteral("EditName"), 40);
    m_firma = edit(QStringLiteral("EditFirma"), 40);
    m_loginName = edit(QStringLiteral("EditLoginName"), 8);
    m_kennwort = edit(QStringLiteral("EditKennwort1"), Login::kMaxKennwortLaenge);
    m_kennwortWiederholt = edit(QStringLiteral("EditKennwort2"), Login::kMaxKennwortLaenge);
    m_kennwort->setEchoMode(QLineEdit::Password);
    m_kennwortWiederholt->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Firma:"), m_firma);
    form->addRow(QStringLiteral("Anmeldename:"), m_loginName);
    form->addRow(QStringLiteral("Kennwort:"), m_kennwort);
    form->addRow(QStringLiteral("Eingabe wiederholen:"), m_kennwortWiederholt);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    m_ok->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_ok);
    lay->addLayout(bar);
    connect(m_ok, &QPushButton::clicked, this, &TErsterVerwalterDlg::save);

    Query q(db, QStringLiteral("select VERWNAME, VERWFIRMA, LOGINNAME from verwalter where NR=:NR"));
    q.bind({{QStringLiteral("NR"), verwNr}});
    q.exec();
    if (q.next()) {
        m_name->setText(q.value(QStringLiteral("VERWNAME")).toString());
        m_firma->setText(q.value(QStringLiteral("VERWFIRMA")).toString());
        m_loginName->setText(q.value(QStringLiteral("LOGINNAME")).toString());
    }
    if (mitarbeiter) {
        const QVariant id = db.scalar(
            QStringLiteral("select min(mitarbeiter_id) from verw_mitarbeiter where verw_id=:NR"), {{QStringLiteral("NR"), verwNr}});
        m_mitarbeiterID = id.isNull() ? -1 : id.toInt();
    }
}

void TErsterVerwalterDlg::save()
{
    const QString pw = m_kennwort->text();
    if (!pw.isEmpty() || !m_kennwortWiederholt->text().isEmpty()) {
        switch (Login::neuesKennwortPruefen(pw, m_kennwortWiederholt->text())) {
        case Login::NeuesKennwort::Laenge:
            MsgDlg(Login::kMsgKennwortLaenge, MsgKind::Information);
            return;
        case Login::NeuesKennwort::Ungleich:
            MsgDlg(Login::kMsgKennwortUngleich, MsgKind::Information);
            m_kennwort->clear();
            m_kennwortWiederholt->clear();
            return;
        case Login::NeuesKennwort::Ok:
            break;
        }
    }
    const SqlParams p{{QStringLiteral("NAME"), m_name->text().trimmed()},
                      {QStringLiteral("FIRMA"), m_firma->text().trimmed()},
                      {QStringLiteral("LOGIN"), m_loginName->text().trimmed()},
                      {QStringLiteral("NR"), m_verwNr}};
    m_db.execute(QStringLiteral("update verwalter set VERWNAME=:NAME, VERWFIRMA=:FIRMA, LOGINNAME=:LOGIN where NR=:NR"), p);
    if (m_mitarbeiter && m_mitarbeiterID >= 0) {
        m_db.execute(QStringLiteral("update mitarbeiter set NAME=:NAME, LOGINNAME=:LOGIN where ID=:ID"),
                     {{QStringLiteral("NAME"), m_name->text().trimmed()},
                      {QStringLiteral("LOGIN"), m_loginName->text().trimmed()},
                      {QStringLiteral("ID"), m_mitarbeiterID}});
    }
    // The password protects the log-in of whoever logs in: the staff member with the CRM, else the administrator.
    if (m_mitarbeiter && m_mitarbeiterID >= 0)
        Login::kennwortSpeichern(m_db, true, m_mitarbeiterID, pw);
    else
        Login::kennwortSpeichern(m_db, false, m_verwNr, pw);
    accept();
}

ErsterStartDialog& ersterStartDialog()
{
    static ErsterStartDialog f = [](Database& db, int verwNr, bool mitarbeiter, QWidget* parent) {
        TErsterVerwalterDlg dlg(db, verwNr, mitarbeiter, parent);
        dlg.exec();
        return dlg.mitarbeiterID();
    };
    return f;
}

}
