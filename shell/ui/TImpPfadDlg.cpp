/*
 * Asks for the folder of an earlier program version and closes with OK only if FruehereVersionen
 * recognises the data there. The folder comes from setOrdner, from typing or from the folder
 * dialog, and in each case ends up in the one input field. "Weiter" runs PfadPruefen on that
 * field, which leaves its finding in m_fund.
 */
#include "shell/ui/TImpPfadDlg.h"

#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/ui/DialogParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TImpPfadDlg::TImpPfadDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImpPfadDlg"));
    setWindowTitle(QStringLiteral("Datenimport aus früheren Domvira Versionen"));
    auto* v = new QVBoxLayout(this);
    // The strings are plain char literals with umlauts, so they are read as UTF-8; each one
    // becomes a label of its own.
    for (const char* t : {"Sie können jetzt Daten aus einer früheren Version", "nach Domvira 2011 importieren.", "",
                          "Wählen Sie nun das Verzeichnis, in dem sich die Daten",
                          "der früheren Version von DOMVIRA befinden:"})
        v->addWidget(new QLabel(QString::fromUtf8(t), this));
    auto* zeile = new QHBoxLayout;
    m_ordner = new QLineEdit(this);
    m_ordner->setObjectName(QStringLiteral("EnterEdit3"));
    m_ordner->setMinimumWidth(360);
    m_waehlen = DialogParts::button(this, QStringLiteral("..."), QStringLiteral("SpeedButton1"));
    m_waehlen->setToolTip(QStringLiteral("Verzeichnis auswählen"));
    zeile->addWidget(m_ordner);
    zeile->addWidget(m_waehlen);
    v->addLayout(zeile);
    auto* tipp = new QLabel(QStringLiteral("<b>Tipp:</b> Wenn Sie nicht wissen, wo eine frühere Version installiert ist, starten "
                                           "Sie die frühere Version und gehen Sie in Menü Hilfe-Info. Hier finden Sie die "
                                           "Information unter 'Domvira ist installiert in:'."),
                            this);
    tipp->setWordWrap(true);
    v->addWidget(tipp);
    m_hilfe = DialogParts::button(this, QStringLiteral("&Hilfe"), QStringLiteral("HilfeBitBtn"));
    m_abbruch = DialogParts::button(this, QStringLiteral("&Abbruch"), QStringLiteral("AbbruchBitBtn"));
    m_weiter = DialogParts::button(this, QStringLiteral("&Weiter"), QStringLiteral("WeiterBitBtn"));
    // Enter in the folder field therefore triggers "Weiter", and with it the check.
    m_weiter->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_hilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(m_abbruch);
    knoepfe->addWidget(m_weiter);
    v->addLayout(knoepfe);
    DialogParts::helpKey(this, 67);
    connect(m_waehlen, &QPushButton::clicked, this, [this] { ordnerWaehlen(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(63); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // A failed check leaves the dialog open, so the user can correct the folder and try again.
    connect(m_weiter, &QPushButton::clicked, this, [this] {
        if (PfadPruefen())
            accept();
    });
    m_ordner->setFocus();
}

// Only presets the field; the folder is not checked until "Weiter".
void TImpPfadDlg::setOrdner(const QString& ordner)
{
    m_ordner->setText(ordner);
}

void TImpPfadDlg::ordnerWaehlen()
{
    QString ordner;
    // The present text is passed as the starting folder. The field changes only if SelectFolder
    // reports success, so a typed path survives a cancelled selection.
    if (TVarsRoutines::SelectFolder(QStringLiteral("Verzeichnis auswählen"), m_ordner->text(), false, ordner))
        m_ordner->setText(ordner);
}

// Replaces m_fund on each call, also when the check fails, so it counts as a result only after
// true is returned. An empty fehler means success; otherwise its text is shown and the focus goes
// back to the folder field.
bool TImpPfadDlg::PfadPruefen()
{
    m_fund = FruehereVersionen::erkennen(m_ordner->text());
    if (!m_fund.fehler.isEmpty()) {
        MsgDlg(m_fund.fehler, MsgKind::Information);
        m_ordner->setFocus();
        return false;
    }
    return true;
}

}
