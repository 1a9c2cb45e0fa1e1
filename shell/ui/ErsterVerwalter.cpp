/*
 * Edits the name, firm, log-in name and password of one administrator row. The constructor fills
 * the fields from the database and, with staff log-in, finds the assigned staff member. BtnOKClick
 * checks the password before its first write, then updates the rows and stores the password for
 * whichever of the two logs in. Callers reach the dialog through the replaceable function returned
 * by ersterStartDialog().
 */
#include "shell/ui/ErsterVerwalter.h"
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
    // The length limits stop longer input while typing, so BtnOKClick checks no lengths except the
    // password's.
    auto edit = [this](const QString& name, int maxLen) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLen);
        return e;
    };
    EditName = edit(QStringLiteral("EditName"), 40);
    EditFirma = edit(QStringLiteral("EditFirma"), 40);
    EditLoginName = edit(QStringLiteral("EditLoginName"), 8);
    EditKennwort1 = edit(QStringLiteral("EditKennwort1"), Login::kMaxKennwortLaenge);
    EditKennwort2 = edit(QStringLiteral("EditKennwort2"), Login::kMaxKennwortLaenge);
    EditKennwort1->setEchoMode(QLineEdit::Password);
    EditKennwort2->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), EditName);
    form->addRow(QStringLiteral("Firma:"), EditFirma);
    form->addRow(QStringLiteral("Anmeldename:"), EditLoginName);
    form->addRow(QStringLiteral("Kennwort:"), EditKennwort1);
    form->addRow(QStringLiteral("Eingabe wiederholen:"), EditKennwort2);
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(BtnOK);
    lay->addLayout(bar);
    connect(BtnOK, &QPushButton::clicked, this, &TErsterVerwalterDlg::BtnOKClick);

    Query q(db, QStringLiteral("select VERWNAME, VERWFIRMA, LOGINNAME from verwalter where NR=:NR"));
    q.bind({{QStringLiteral("NR"), verwNr}});
    q.exec();
    // If there is no row with this number, the fields simply stay empty.
    if (q.next()) {
        EditName->setText(q.value(QStringLiteral("VERWNAME")).toString());
        EditFirma->setText(q.value(QStringLiteral("VERWFIRMA")).toString());
        EditLoginName->setText(q.value(QStringLiteral("LOGINNAME")).toString());
    }
    if (mitarbeiter) {
        // min() yields a row even when nobody is assigned; its value is then null and the id
        // becomes -1. With staff members 4 and 9 assigned, 4 is used.
        const QVariant id = db.scalar(
            QStringLiteral("select min(mitarbeiter_id) from verw_mitarbeiter where verw_id=:NR"), {{QStringLiteral("NR"), verwNr}});
        MitarbeiterID = id.isNull() ? -1 : id.toInt();
    }
}

void TErsterVerwalterDlg::BtnOKClick()
{
    const QString pw = EditKennwort1->text();
    // Two empty fields skip the check, and the empty text is passed on to kennwortSpeichern. If
    // just one is filled, the pair is still checked.
    if (!pw.isEmpty() || !EditKennwort2->text().isEmpty()) {
        // Both refusals return before the first update, so the dialog stays open and the database
        // is unchanged. After a wrong length the entries remain for correction; after a mismatch
        // both are cleared.
        switch (Login::neuesKennwortPruefen(pw, EditKennwort2->text())) {
        case Login::NeuesKennwort::Laenge:
            MsgDlg(Login::kMsgKennwortLaenge, MsgKind::Information);
            return;
        case Login::NeuesKennwort::Ungleich:
            MsgDlg(Login::kMsgKennwortUngleich, MsgKind::Information);
            EditKennwort1->clear();
            EditKennwort2->clear();
            return;
        case Login::NeuesKennwort::Ok:
            break;
        }
    }
    const SqlParams p{{QStringLiteral("NAME"), EditName->text().trimmed()},
                      {QStringLiteral("FIRMA"), EditFirma->text().trimmed()},
                      {QStringLiteral("LOGIN"), EditLoginName->text().trimmed()},
                      {QStringLiteral("NR"), m_verwNr}};
    m_db.execute(QStringLiteral("update verwalter set VERWNAME=:NAME, VERWFIRMA=:FIRMA, LOGINNAME=:LOGIN where NR=:NR"), p);
    // With staff log-in but no assigned member the id is -1. This update is then skipped, and the
    // password below goes to the administrator.
    if (m_mitarbeiter && MitarbeiterID >= 0) {
        m_db.execute(QStringLiteral("update mitarbeiter set NAME=:NAME, LOGINNAME=:LOGIN where ID=:ID"),
                     {{QStringLiteral("NAME"), EditName->text().trimmed()},
                      {QStringLiteral("LOGIN"), EditLoginName->text().trimmed()},
                      {QStringLiteral("ID"), MitarbeiterID}});
    }
    // The password protects the log-in of whoever logs in: the staff member with the CRM, else the administrator.
    if (m_mitarbeiter && MitarbeiterID >= 0)
        Login::kennwortSpeichern(m_db, true, MitarbeiterID, pw);
    else
        Login::kennwortSpeichern(m_db, false, m_verwNr, pw);
    accept();
}

// Returns a reference to the one shared function, so assigning to the result replaces the dialog
// for later calls.
ErsterStartDialog& ersterStartDialog()
{
    static ErsterStartDialog f = [](Database& db, int verwNr, bool mitarbeiter, QWidget* parent) {
        TErsterVerwalterDlg dlg(db, verwNr, mitarbeiter, parent);
        dlg.exec();
        // The id was determined in the constructor, so the result is the same whether the dialog
        // ended with OK or was closed.
        return dlg.MitarbeiterID;
    };
    return f;
}

}
