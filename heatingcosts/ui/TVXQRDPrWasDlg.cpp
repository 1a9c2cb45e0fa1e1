#include "heatingcosts/ui/TVXQRDPrWasDlg.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TVXQRDPrWasDlg::TVXQRDPrWasDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VXQRDPrWasDlg"));
    setWindowTitle(QStringLiteral("Übergabeprotokoll drucken"));
    auto* lay = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text, const QString& taste) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setShortcut(QKeySequence(taste));
        leiste->addWidget(b);
        return b;
    };
    m_drucken = knopf(QStringLiteral("OKBtn"), QStringLiteral("&Drucken"), QStringLiteral("Ctrl+D"));
    m_vorschau = knopf(QStringLiteral("BtnVorschau"), QStringLiteral("&Vorschau"), QStringLiteral("Ctrl+V"));
    m_weiter = knopf(QStringLiteral("BtnWeiter"), QStringLiteral("&Weiter"), QStringLiteral("Ctrl+W"));
    m_abbruch = knopf(QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QStringLiteral("Ctrl+A"));
    leiste->addStretch();
    lay->addLayout(leiste);
    auto* hinweis = new QLabel(QStringLiteral("Die Kontrolllisten der Kosten und der Nutzer dienen nur Ihrer Information; sie "
                                              "werden nicht an die Abrechnungsfirma gesendet.\n\n"
                                              "Mit \"Weiter\" werden die Daten für die Abrechnungsfirma gespeichert."),
                               this);
    hinweis->setWordWrap(true);
    lay->addWidget(hinweis, 1);
    connect(m_drucken, &QPushButton::clicked, this, [this] { nichtVerfuegbar(m_drucken); });
    connect(m_vorschau, &QPushButton::clicked, this, [this] { nichtVerfuegbar(m_vorschau); });
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    DialogParts::helpKey(this, 38);
    setFixedSize(420, 170);
    TVars::ApplyVistaLook(this);
}

void TVXQRDPrWasDlg::nichtVerfuegbar(QPushButton* knopf)
{
    // The check lists are not part of this version.
    MsgDlg(funktionNichtVerfuegbarText(knopf->text().remove(u'&')), MsgKind::Information);
}

}
