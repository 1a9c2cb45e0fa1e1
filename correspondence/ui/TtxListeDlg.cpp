#include "correspondence/ui/TtxListeDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OkAbbruchLeiste.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace domv {

TtxListeDlg::TtxListeDlg(int art, int zahlformat, const Textbefehle::Liste& liste, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("txListeDlg"));
    setWindowTitle(QStringLiteral("Aufzählung und Nummerierung"));
    const QString einheit = TxRoutinen::TxDlgUnit() == 2 ? QStringLiteral(" (cm)") : QStringLiteral(" (Zoll)");
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("ArtCBox"));
    m_art->addItems({QStringLiteral("Aufzählung"), QStringLiteral("Nummerierung")});
    m_art->setCurrentIndex(art == 4 ? 1 : 0);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("FormatCBox"));
    m_format->addItems({QStringLiteral("1,2,3..."), QStringLiteral("a,b,c..."), QStringLiteral("A, B, C..."),
                        QStringLiteral("I, II, III, IV..."), QStringLiteral("i, ii, iii, iv...")});
    m_format->setCurrentIndex(std::clamp(zahlformat, 3, 7) - 3);
    m_format->setEnabled(art == 4);
    m_ebene = new QSpinBox(this);
    m_ebene->setObjectName(QStringLiteral("EbeneSpin"));
    m_ebene->setRange(1, 9);
    m_ebene->setValue(std::clamp(liste.ebene + 1, 1, 9));
    m_einzug = new QLineEdit(TxRoutinen::Twips2DlgString(liste.einzug), this);
    m_einzug->setObjectName(QStringLiteral("EinzugEdit"));
    m_textPosition = new QLineEdit(TxRoutinen::Twips2DlgString(liste.textPosition), this);
    m_textPosition->setObjectName(QStringLiteral("TextPositionEdit"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Art:"), m_art);
    form->addRow(QStringLiteral("&Format:"), m_format);
    form->addRow(QStringLiteral("&Ebene:"), m_ebene);
    form->addRow(QStringLiteral("Einzug des &Zeichens") + einheit + u':', m_einzug);
    form->addRow(QStringLiteral("&Textposition") + einheit + u':', m_textPosition);
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    connect(m_art, &QComboBox::currentIndexChanged, this, [this](int i) { m_format->setEnabled(i == 1); });
    TVars::ApplyVistaLook(this);
}

int TtxListeDlg::art() const
{
    return m_art->currentIndex() == 1 ? 4 : 2;
}

int TtxListeDlg::zahlformat() const
{
    return m_format->currentIndex() + 3;
}

Textbefehle::Liste TtxListeDlg::liste() const
{
    return {m_ebene->value() - 1, TxRoutinen::DlgString2Twips(m_einzug->text()), TxRoutinen::DlgString2Twips(m_textPosition->text())};
}

void TtxListeDlg::OKBtnClick()
{
    if (!TxRoutinen::istDlgZahl(m_einzug->text()) || !TxRoutinen::istDlgZahl(m_textPosition->text())) {
        MsgDlg(QStringLiteral("Bitte Einzug und Textposition als Zahl eingeben."), MsgKind::Information);
        return;
    }
    const Textbefehle::Liste l = liste();
    if (l.einzug < 0) {
        MsgDlg(QStringLiteral("Der Einzug darf nicht negativ sein."), MsgKind::Information);
        return;
    }
    if (l.textPosition <= l.einzug) {
        MsgDlg(QStringLiteral("Die Textposition muss rechts vom Einzug des Zeichens liegen."), MsgKind::Information);
        return;
    }
    accept();
}

}
