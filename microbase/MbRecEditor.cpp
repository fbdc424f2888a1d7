// The record editor of the database window: the fields of the edit record, the kernel
// grid (the filter window's protocol on this window's grid), the template, scale and
// random tools, and the exchange with the filter window.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include "EngineImgService01.h"
#include "EngineMainData01.h"
#include "KernelMatrix.h"
#include "MbMain.h"
#include "Reporter.h"
#include "SGridEdit01.h"
#include "Workspace.h"

namespace lumivex {

void TFormMicroBase::SetupEditor() {
    TKernelEditTarget target;
    target.Kernel = &editRec_.Kernel;
    target.Scale = &editRec_.Scale;
    target.ScaleEdit = EditScale;
    gridEditor_ = new TKernelGridEditor(SGridEd, std::move(target), [this] { return CommandReporter(); }, this);
    gridEditor_->CB = TSGEdCB{};
    SetupKernelGrid(SGridEd, kKernelSize);
    gridEditor_->Attach();
    // Every commit a grid reaction makes successfully counts as a change, also one
    // that found the value unchanged (moving between cells).
    connect(gridEditor_, &TKernelGridEditor::CommitAnswered, this, [this](bool ok) {
        if (ok) SetChanged(true);
    });
}

void TFormMicroBase::RecToFields(const TFilterRec& rec) {
    // Copies first: the change reactions below write into the edit record.
    const TFilterRec shown = rec;
    EditFilterName->setText(shown.FilterName);
    EditScale->setText(QString::number(shown.Scale));
    ShowKernelInGrid(SGridEd, shown.Kernel);
    {
        const QSignalBlocker silent(CBoxFilterType);
        CBoxFilterType->setCurrentIndex(shown.FilterType >= 0 && shown.FilterType < kFilterTypeCount ? shown.FilterType : -1);
    }
    Memo1->clear();
    Memo1->appendPlainText(shown.Comment[0]);
    Memo1->appendPlainText(shown.Comment[1]);
}

void TFormMicroBase::FieldsToRec(TFilterRec& rec) const {
    rec.FilterName = CutFilterText(EditFilterName->text());
    const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    for (int i = 0; i < 2; ++i) rec.Comment[size_t(i)] = i < lines.size() ? CutFilterText(lines[i]) : QString();
}

void TFormMicroBase::EditFilterNameChange() {
    editRec_.FilterName = CutFilterText(EditFilterName->text());
    SetChanged(true);
}

void TFormMicroBase::CBoxFilterTypeClick() {
    editRec_.FilterType = CBoxFilterType->currentIndex();
    SetChanged(true);
}

void TFormMicroBase::EditScaleChange() {
    const std::optional<int32_t> value = ReadTypedScale(EditScale->text(), CommandReporter());
    if (!value) {
        SetEditSilently(EditScale, editRec_.Scale);
        return;
    }
    editRec_.Scale = *value;
    SetChanged(true);
}

void TFormMicroBase::TB3ScaleClick() {
    const std::optional<int32_t> scale = RecomputedScale(editRec_.Kernel);
    if (!scale) {
        Warn(CommandReporter(), KernelText(kMsgKernelTooLarge));
        return;
    }
    editRec_.Scale = *scale;
    RecToFields(editRec_);
    SetChanged(true);
}

void TFormMicroBase::MakeEmptyEditRec() {
    MakeEmptyRec(editRec_, CbBoxRqFilterType->currentIndex());
    // The name of a record yet to be added is shown, so it is in the program's language.
    editRec_.FilterName = FilterRecordText(kEmptyTemplateName);
}

void TFormMicroBase::TB3CleanClick() {
    MakeEmptyEditRec();
    RecToFields(editRec_);
    SetChanged(true);
}

void TFormMicroBase::TB3RandomClick() {
    RandomKernel(editRec_.Kernel, CBoxFilterType->currentIndex());
    // The axes keep what they held, which a record from a file may make too large
    // to sum; such a kernel gets the scale 1 like any other without a usable sum.
    editRec_.Scale = RecomputedScale(editRec_.Kernel).value_or(1);
    RecToFields(editRec_);
    EditFilterName->setText(FilterRecordText(kRandomNamePrefix) + QString::number(editRec_.Scale));
    editRec_.FilterType = 0;
    {
        const QSignalBlocker silent(CBoxFilterType);
        CBoxFilterType->setCurrentIndex(0);
    }
    SetChanged(true);
}

void TFormMicroBase::sbtnImportClick() {
    editRec_.Kernel = ws_.KernelCurr;
    editRec_.Scale = ws_.ScaleCurr;
    editRec_.FilterType = ws_.FilterTypeCurr;
    editRec_.FilterName = FilterRecordText(kImportedName);
    editRec_.Comment = {};
    RecToFields(editRec_);
    SetChanged(true);
}

void TFormMicroBase::sbtnExportClick() {
    ws_.KernelCurr = editRec_.Kernel;
    ws_.ScaleCurr = editRec_.Scale;
    ws_.FilterTypeCurr = editRec_.FilterType;
    ws_.KernelFromBase = true;
    accept();
}

}  // namespace lumivex
