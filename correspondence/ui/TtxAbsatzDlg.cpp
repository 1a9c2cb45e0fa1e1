#include "correspondence/ui/TtxAbsatzDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {

const Qt::Alignment kAusrichtungen[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};

bool istZahl(const QString& text)
{
    return TxRoutinen::istDlgZahl(text);
}

}

TtxAbsatzDlg::TtxAbsatzDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("txAbsatzDlg"));
    setWindowTitle(QStringLiteral("Absatz"));
    const QString einheit = TxRoutinen::TxDlgUnit() == 2 ? QStringLiteral(" (cm)") : QStringLiteral(" (Zoll)");
    m_einzug = new QLineEdit(TxRoutinen::Twips2DlgString(m_tx.IndentL()), this);
    m_einzug->setObjectName(QStringLiteral("EinzugEdit"));
    m_abstandVor = new QLineEdit(TxRoutinen::Twips2DlgString(m_tx.IndentT()), this);
    m_abstandVor->setObjectName(QStringLiteral("AbstandVorEdit"));
    m_zeilenabstand = new QComboBox(this);
    m_zeilenabstand->setObjectName(QStringLiteral("ZeilenabstandCBox"));
    m_zeilenabstand->setEditable(true);
    m_zeilenabstand->setInsertPolicy(QComboBox::NoInsert);
    for (int p : {100, 120, 150, 200, 250, 300})
        m_zeilenabstand->addItem(QString::number(p));
    m_zeilenabstand->setCurrentText(QString::number(m_tx.LineSpacing()));
    m_ausrichtung = new QComboBox(this);
    m_ausrichtung->setObjectName(QStringLiteral("AusrichtungCBox"));
    m_ausrichtung->addItems({QStringLiteral("Linksbündig"), QStringLiteral("Zentriert"), QStringLiteral("Rechtsbündig"),
                             QStringLiteral("Blocksatz")});
    const Qt::Alignment al = m_tx.Alignment() & Qt::AlignHorizontal_Mask;
    m_ausrichtung->setCurrentIndex(al & Qt::AlignJustify ? 3 : al & Qt::AlignRight ? 2 : al & Qt::AlignHCenter ? 1 : 0);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Einzug links") + einheit + u':', m_einzug);
    form->addRow(QStringLiteral("Abstand &vor") + einheit + u':', m_abstandVor);
    form->addRow(QStringLiteral("&Zeilenabstand (%):"), m_zeilenabstand);
    form->addRow(QStringLiteral("&Ausrichtung:"), m_ausrichtung);
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    TVars::ApplyVistaLook(this);
}

void TtxAbsatzDlg::OKBtnClick()
{
    bool okZ = false;
    const int prozent = m_zeilenabstand->currentText().trimmed().toInt(&okZ);
    if (!istZahl(m_einzug->text()) || !istZahl(m_abstandVor->text())) {
        MsgDlg(QStringLiteral("Bitte Einzug und Abstand als Zahl eingeben."), MsgKind::Information);
        return;
    }
    const int vor = TxRoutinen::DlgString2Twips(m_abstandVor->text());
    if (vor < 0) {
        MsgDlg(QStringLiteral("Der Abstand vor dem Absatz darf nicht negativ sein."), MsgKind::Information);
        return;
    }
    if (!okZ || prozent < 50 || prozent > 500) {
        MsgDlg(QStringLiteral("Bitte einen Zeilenabstand von 50 bis 500 % eingeben."), MsgKind::Information);
        return;
    }
    m_tx.setIndentL(TxRoutinen::DlgString2Twips(m_einzug->text()));
    m_tx.setIndentT(vor);
    m_tx.setLineSpacing(prozent);
    m_tx.setAlignment(kAusrichtungen[m_ausrichtung->currentIndex()]);
    accept();
}

}
