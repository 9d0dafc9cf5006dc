// SPDX-License-Identifier: MIT
// The doublet model's gradient against central differences of its values,
// for every profile, and a collapsed line refused.
#include "fitting/doublet_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kalvet {
namespace {

const DoubletParameters kAt{{0.1, 0.02}, 0.03, {1.0, 0.05, 0.5}, {0.6, -1.4, -0.55}, 0.3, -0.4};

std::vector<double> Values(const DoubletModel& model, const DoubletParameters& p, const std::vector<double>& x) {
  std::vector<double> value(x.size());
  std::vector<DoubletParameters> gradient(x.size());
  EXPECT_TRUE(model.Evaluate(p, x, value, gradient));
  return value;
}

struct Form {
  PeakProfile profile;
  ModelForm form;
  const char* name;
};

class ModelGradient : public ::testing::TestWithParam<Form> {};

TEST_P(ModelGradient, MatchesCentralDifferences) {
  const DoubletModel model(GetParam().profile, GetParam().form);
  std::vector<double> x;
  for (double u = -3; u <= 3; u += 0.125) x.push_back(u);
  std::vector<double> value(x.size());
  std::vector<DoubletParameters> gradient(x.size());
  ASSERT_TRUE(model.Evaluate(kAt, x, value, gradient));

  std::array<double, DoubletModel::kMaxSize> at{}, row{};
  model.Write(kAt, at.data());
  for (std::size_t k = 0; k < model.Size(); ++k) {
    constexpr double kStep = 1e-6;
    std::array<double, DoubletModel::kMaxSize> up = at, down = at;
    up[k] += kStep;
    down[k] -= kStep;
    const std::vector<double> above = Values(model, model.Read(up.data()), x);
    const std::vector<double> below = Values(model, model.Read(down.data()), x);
    for (std::size_t i = 0; i < x.size(); ++i) {
      model.Write(gradient[i], row.data());
      EXPECT_NEAR(row[k], (above[i] - below[i]) / (2 * kStep), 1e-7) << "parameter " << k << " at u = " << x[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ModelGradient,
                         ::testing::Values(Form{PeakProfile::kPseudoVoigt, {}, "pseudovoigt"},
                                           Form{PeakProfile::kLorentzian, {}, "lorentzian"},
                                           Form{PeakProfile::kGaussian, {}, "gaussian"},
                                           Form{PeakProfile::kPseudoVoigt, {.shapePerLine = true}, "shape_per_line"},
                                           Form{PeakProfile::kGaussian, {.curvedBackground = true}, "curved"},
                                           Form{PeakProfile::kPseudoVoigt, {true, true}, "shape_per_line_curved"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The model's value without its gradient is the same number.
TEST_P(ModelGradient, ValueAtOnePointIsTheSame) {
  const DoubletModel model(GetParam().profile, GetParam().form);
  const std::vector<double> x{-1.3, 0.0, 0.7};
  const std::vector<double> value = Values(model, kAt, x);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(model.At(kAt, x[i]), value[i]) << x[i];
}

// The solver's columns, computed in one pass, are the gradient to the bit,
// in the solver's order of the parameters.
TEST_P(ModelGradient, ColumnsAreTheGradientToTheBit) {
  const DoubletModel model(GetParam().profile, GetParam().form);
  const std::vector<double> x{-2.1, -0.4, 0.0, 0.9, 2.6};
  std::vector<double> value(x.size());
  std::vector<DoubletParameters> gradient(x.size());
  ASSERT_TRUE(model.Evaluate(kAt, x, value, gradient));
  std::vector<double> columnValue(x.size()), columns(x.size() * model.Size());
  ASSERT_TRUE(model.EvaluateColumns(kAt, x, columnValue.data(), columns.data(), x.size()));
  std::array<double, DoubletModel::kMaxSize> row{};
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(columnValue[i], value[i]) << x[i];
    model.Write(gradient[i], row.data());
    for (std::size_t k = 0; k < model.Size(); ++k)
      EXPECT_EQ(columns[i + k * x.size()], row[k]) << "parameter " << k << " at u = " << x[i];
  }
}

TEST(DoubletModel, CollapsedLineCannotBeEvaluated) {
  DoubletParameters p = kAt;
  p.r2.fwhm = 0;
  const std::vector<double> x{0.0};
  std::vector<double> value(1);
  std::vector<DoubletParameters> gradient(1);
  EXPECT_FALSE(DoubletModel(PeakProfile::kPseudoVoigt).Evaluate(p, x, value, gradient));
}

}  // namespace
}  // namespace kalvet
