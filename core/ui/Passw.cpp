#include "core/ui/Passw.h"
#include "core/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace domv {
namespace {
QLineEdit* kennwortFeld(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(Login::kMaxKennwortLaenge);
    return e;
}

QPushButton* knopf(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// F1 opens the help topic of the password dialogs.
void hilfeThema(QWidget* w, int thema)
{
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), w);
    QObject::connect(f1, &QShortcut::activated, w, [thema] { showHelp(thema); });
}

QHBoxLayout* knopfLeiste(QPushButton* a, QPushButton* b)
{
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(a);
    if (b)
        l->addWidget(b);
    return l;
}
}

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    LabelPrompt = new QLabel(this);
    LabelAdmin = new QLabel(QStringLiteral("Die Eingabe des Administratorkennworts ist für diese Funktion erforderlich!"), this);
    LabelAdmin->setWordWrap(true);
    EditKennwort = kennwortFeld(this, QStringLiteral("EditKennwort"));
    BtnWeiter = knopf(this, QStringLiteral("&Weiter"), QStringLiteral("BtnWeiter"));
    BtnWeiter->setDefault(true);
    BtnAbbruch = knopf(this, QStringLiteral("&Abbruch"), QStringLiteral("BtnAbbruch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LabelAdmin);
    lay->addWidget(LabelPrompt);
    lay->addWidget(EditKennwort);
    lay->addLayout(knopfLeiste(BtnWeiter, BtnAbbruch));
    connect(BtnWeiter, &QPushButton::clicked, this, &TPasswordDlg::BtnWeiterClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
}

bool TPasswordDlg::Abfrage(bool altesZuerst, bool administrator, const QString& gespeichert)
{
    LabelPrompt->setText(altesZuerst ? QStringLiteral("Bitte zuerst altes Kennwort eingeben:")
                                     : QStringLiteral("Bitte Kennwort eingeben:"));
    LabelAdmin->setVisible(administrator);
    setWindowTitle(administrator ? QStringLiteral("Kennwort-Dialog Administrator")
                                 : QStringLiteral("Kennwort-Dialog Verwalter"));
    if (gespeichert.isEmpty())
        return true;
    m_gespeichert = gespeichert;
    Eingabe.clear();
    m_versuche.zuruecksetzen();
    EditKennwort->clear();
    EditKennwort->setFocus();
    return exec() == QDialog::Accepted;
}

void TPasswordDlg::BtnWeiterClick()
{
    switch (m_versuche.pruefen(EditKennwort->text(), m_gespeichert)) {
    case Login::Versuche::Angenommen:
        Eingabe = EditKennwort->text();
        accept();
        return;
    case Login::Versuche::Abbruch:
        MsgDlg(Login::kMsgDreiMalFalsch, MsgKind::Error);
        reject();
        return;
    case Login::Versuche::Falsch:
        MsgDlg(Login::kMsgFalschesKennwort, MsgKind::Error);
        EditKennwort->clear();
        EditKennwort->setFocus();
        return;
    }
}

TNewPasswordDlg::TNewPasswordDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewPasswordDlg"));
    setWindowTitle(QStringLiteral("Kennwort-Dialog"));
    hilfeThema(this, 245);
    LabelInfo = new QLabel(this);
    LabelInfo->setWordWrap(true);
    LabelNeu = new QLabel(this);
    Edit1 = kennwortFeld(this, QStringLiteral("Edit1"));
    Edit2 = kennwortFeld(this, QStringLiteral("Edit2"));
    BtnSpeichern = knopf(this, QStringLiteral("&Speichern"), QStringLiteral("BtnSpeichern"));
    BtnSpeichern->setDefault(true);
    BtnAbbruch = knopf(this, QStringLiteral("&Abbruch"), QStringLiteral("BtnAbbruch"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LabelInfo);
    lay->addWidget(LabelNeu);
    lay->addWidget(Edit1);
    lay->addWidget(new QLabel(QStringLiteral("Eingabe wiederholen:"), this));
    lay->addWidget(Edit2);
    lay->addLayout(knopfLeiste(BtnSpeichern, BtnAbbruch));
    connect(BtnSpeichern, &QPushButton::clicked, this, &TNewPasswordDlg::BtnSpeichernClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewPasswordDlg::showEvent(QShowEvent* e)
{
    LabelInfo->setText(Administrator
                           ? QStringLiteral("Einige Funktionen von DOMVIRA dürfen nur durch den Administrator ausgeführt werden.")
                           : QStringLiteral("Der Start von DOMVIRA wird durch das nachfolgende Verwalter-Kennwort geschützt:"));
    LabelNeu->setText(Administrator ? QStringLiteral("Neues Administrator-Kennwort eingeben:")
                                    : QStringLiteral("Neues Kennwort eingeben:"));
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
    QDialog::showEvent(e);
}

void TNewPasswordDlg::BtnSpeichernClick()
{
    switch (Login::neuesKennwortPruefen(Edit1->text(), Edit2->text())) {
    case Login::NeuesKennwort::Laenge:
        MsgDlg(Login::kMsgKennwortLaenge, MsgKind::Information);
        return;
    case Login::NeuesKennwort::Ungleich:
        MsgDlg(Login::kMsgKennwortUngleich, MsgKind::Information);
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        return;
    case Login::NeuesKennwort::Ok:
        NeuesKennwort = Edit1->text();
        accept();
        return;
    }
}

TPasswFirstDlg::TPasswFirstDlg(bool mitCrm, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswFirstDlg"));
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    hilfeThema(this, 245);
    Seiten = new QStackedWidget(this);
    auto seite = [&](const QString& name, const QStringList& zeilen) {
        auto* w = new QWidget(Seiten);
        w->setObjectName(name);
        auto* l = new QVBoxLayout(w);
        for (const QString& z : zeilen) {
            auto* lab = new QLabel(z, w);
            lab->setWordWrap(true);
            l->addWidget(lab);
        }
        Seiten->addWidget(w);
        return w;
    };
    QWidget* crm = seite(QStringLiteral("crm"),
                         {QStringLiteral("Ihre Verwalterdaten und Kennwort"),
                          QStringLiteral("Klicken Sie auf \"Weiter\", um die Stammdaten Ihrer Verwaltung einzugeben."),
                          QStringLiteral("Jeder Mitarbeiter meldet sich mit seinem eigenen Kennwort an. Im CRM verwalten "
                                         "Sie Termine, Aufgaben, Anrufe und Vorgänge Ihrer Mitarbeiter.")});
    QWidget* nocrm = seite(QStringLiteral("nocrm"),
                           {QStringLiteral("Klicken Sie auf \"Weiter\", um Ihre eigenen Verwalter-Stammdaten einzugeben."),
                            QStringLiteral("Jeder Verwalter hat ein eigenes Kennwort, mit dem er sich beim Start anmeldet.")});
    Seiten->setCurrentWidget(mitCrm ? crm : nocrm);
    BtnWeiter = knopf(this, QStringLiteral("&Weiter"), QStringLiteral("BtnWeiter"));
    BtnWeiter->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Seiten);
    lay->addLayout(knopfLeiste(BtnWeiter, nullptr));
    connect(BtnWeiter, &QPushButton::clicked, this, &QDialog::accept);
}

}
