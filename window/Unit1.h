// The calculator's one window: nine controls read from the description
// TFORM1 and the seven handlers its events are bound to.
#pragma once

#include "vcl/forms.h"
#include "vcl/std_ctrls.h"
#include "vcl/system.h"

class TForm1 : public vcl::TForm {
 public:  // published: the description's controls and bindings find these by name
  // No initialisers here: the description reader sets these fields while the
  // TForm part is constructed, and an initialiser would run afterwards and
  // overwrite them.
  vcl::TEdit* Edit1;
  vcl::TEdit* Edit2;
  vcl::TLabel* Label1;
  vcl::TLabel* Label2;
  vcl::TCheckBox* CheckBox1;
  vcl::TLabel* Label3;
  vcl::TLabel* Label4;
  vcl::TEdit* Edit3;
  vcl::TCheckBox* CheckBox2;

  void Edit1Change(vcl::TObject* Sender);
  void Edit1KeyPress(vcl::TObject* Sender, char& Key);
  void CheckBox1Click(vcl::TObject* Sender);
  void Label3DblClick(vcl::TObject* Sender);
  void CheckBox2Click(vcl::TObject* Sender);
  void Edit3KeyPress(vcl::TObject* Sender, char& Key);
  void Edit3Change(vcl::TObject* Sender);

 public:
  explicit TForm1(vcl::TObject* Owner);
  ~TForm1() override;

 private:
  // The published fields and handlers as a table for the description reader
  // (Unit1_published.cpp).
  static vcl::TPublished Published(TForm1* form);
};

extern TForm1* Form1;
