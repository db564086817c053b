#pragma once
// What every built-in material shares when a design situation creates its laws: the
// labels of its serviceability and ultimate laws by situation code.

#include <string>
#include <string_view>
#include <vector>

/// The serviceability labels of a situation code 1 to 3, in creation order: "ELS_QP",
/// "ELS_FRE", "ELS_CAR" (no frequent combination during construction, code 3). Another
/// code is a broken invariant naming `operation` (stop).
std::vector<std::string> vok_labels_lois_els(int type_situation, std::string_view operation);

/// The ultimate label of a situation code: "ELU_DURABLE" for 1 to 3, "ELU_ACCIDENT" for 4
/// and 5. Another code is a broken invariant naming `operation` (stop).
std::string vok_label_loi_elu(int type_situation, std::string_view operation);
