// SPDX-License-Identifier: MIT
#include "window/Unit1.h"

#include "calculator/field_rules.h"
#include "calculator/recompute.h"
#include "sysutils/decimal_separator.h"
#include "window/calculator_list.h"
#include "window/form1_view.h"

TForm1* Form1 = nullptr;

// The handlers are the edge that mirrors the framework: they pass the global
// DecimalSeparator on to the rules.

TForm1::TForm1(vcl::TObject* Owner) : vcl::TForm(Owner, vcl::FormResource("TFORM1"), Published(this)) {}

TForm1::~TForm1() = default;

void TForm1::Edit1Change(vcl::TObject* /*Sender*/) {
  kalvet::Form1View view(*this);
  kalvet::Recompute(view, DecimalSeparator);
}

void TForm1::Edit1KeyPress(vcl::TObject* /*Sender*/, char& Key) { kalvet::FilterKey(Key, DecimalSeparator); }

void TForm1::CheckBox1Click(vcl::TObject* /*Sender*/) {
  kalvet::Form1View view(*this);
  kalvet::ScaleSwitched(view, DecimalSeparator);
}

void TForm1::Label3DblClick(vcl::TObject* /*Sender*/) { kalvet::StartCalculator(); }

void TForm1::CheckBox2Click(vcl::TObject* /*Sender*/) {
  kalvet::Form1View view(*this);
  kalvet::DefaultReferenceSwitched(view, DecimalSeparator);
}

void TForm1::Edit3KeyPress(vcl::TObject* /*Sender*/, char& Key) { kalvet::FilterKey(Key, DecimalSeparator); }

void TForm1::Edit3Change(vcl::TObject* /*Sender*/) {
  kalvet::Form1View view(*this);
  kalvet::ReferenceChanged(view, DecimalSeparator);
}
