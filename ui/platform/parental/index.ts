// Parental time rules: their read and writes, the rules without drawing, and the one dialog that
// writes a rule, shared by the parental section and the devices screen's "Add to parental".
export { parentalQuery, useRemoveParentalRule, useSaveParentalRule } from "./api";
export { ParentalRuleDialog, type ParentalRuleDialogProps, type RuleDevice } from "./ParentalRuleDialog";
export * from "./parentalRules";
