// Holds the interface's side of the router contract to the C++ side. The router engine writes its
// contract (operations, records, value sets, error names) to contract.generated.json, and a C++
// test fails when that copy is stale; this test reads the TypeScript declarations with the
// compiler's own type checker and lists every place where the two sides say different things.
// After a change to the C++ contract: `cmake --build build --target update_contract_dump`.

import { readFileSync } from "node:fs";
import { join } from "node:path";

import ts from "typescript";

const UI_ROOT = join(__dirname, "..", "..");
const ROUTER_DIR = __dirname;
const FILES = {
  index: join(ROUTER_DIR, "index.ts"),
  types: join(ROUTER_DIR, "types.ts"),
  errors: join(ROUTER_DIR, "errors.ts"),
  adapter: join(ROUTER_DIR, "routerAdapter.ts"),
  session: join(UI_ROOT, "session", "adapter", "sessionRouterAdapter.ts"),
};

interface DumpArgument {
  name: string;
  type: string;
}
interface DumpOperation {
  name: string;
  arguments: DumpArgument[];
  required: number;
  result: string;
}
interface DumpField {
  name: string;
  type: string;
  optional: boolean;
}
interface ContractDump {
  operations: DumpOperation[];
  records: Record<string, DumpField[]>;
  valueSets: Record<string, string[]>;
  errors: { adapter: string[]; plain: string[] };
}

const DUMP: ContractDump = JSON.parse(readFileSync(join(ROUTER_DIR, "contract.generated.json"), "utf8")) as ContractDump;

/** The engine's address operation; the interface offers it as the `gatewayIp` setter. */
const ADDRESS_OPERATION = "setGatewayIp";
/** Members of the interface's RouterAdapter that are its own and not contract operations. */
const ADAPTER_OWN_MEMBERS = new Set(["open", "close", "session", "adapterId", "gatewayIp"]);
/** Argument types that stay on the page: they are not sent in `router_call`'s argument list. */
const LOCAL_ARGUMENT_TYPES = new Set(["AbortSignal", "ProgressCallback"]);

// ---- Reading the TypeScript side ---------------------------------------------------------------

function compilerOptions(): ts.CompilerOptions {
  const configPath = join(UI_ROOT, "tsconfig.json");
  const config = ts.readConfigFile(configPath, (path) => ts.sys.readFile(path));
  const parsed = ts.parseJsonConfigFileContent(config.config, ts.sys, UI_ROOT);
  // The files read here need no test globals; leaving them out keeps the program small.
  return { ...parsed.options, types: [], noEmit: true };
}

const OPTIONS = compilerOptions();

/** Parsed files shared by every program built here; the standard library alone takes seconds to parse. */
const PARSED = new Map<string, ts.SourceFile | undefined>();

/** A program over the router files, with some file texts replaced (the check's own tests). */
function routerProgram(replaced: Record<string, string> = {}): ts.Program {
  const host = ts.createCompilerHost(OPTIONS, true);
  const readFile = host.readFile.bind(host);
  const getSourceFile = host.getSourceFile.bind(host);
  host.readFile = (path) => replaced[path] ?? readFile(path);
  host.getSourceFile = (path, language, onError, shouldCreate) => {
    const text = replaced[path];
    if (text !== undefined) return ts.createSourceFile(path, text, language, true);
    if (!PARSED.has(path)) PARSED.set(path, getSourceFile(path, language, onError, shouldCreate));
    return PARSED.get(path);
  };
  return ts.createProgram({ rootNames: [FILES.index, FILES.session], options: OPTIONS, host });
}

class TypeScriptSide {
  private readonly checker: ts.TypeChecker;

  constructor(private readonly program: ts.Program) {
    this.checker = program.getTypeChecker();
  }

  private sourceFile(path: string): ts.SourceFile {
    const file = this.program.getSourceFile(path);
    if (file === undefined) throw new Error(`the program does not hold ${path}`);
    return file;
  }

  /** A module's exports by name, re-exports followed to what they name. */
  exports(path: string): Map<string, ts.Symbol> {
    const moduleSymbol = this.checker.getSymbolAtLocation(this.sourceFile(path));
    const out = new Map<string, ts.Symbol>();
    if (moduleSymbol === undefined) return out;
    for (const symbol of this.checker.getExportsOfModule(moduleSymbol)) out.set(symbol.getName(), this.resolved(symbol));
    return out;
  }

  resolved(symbol: ts.Symbol): ts.Symbol {
    return symbol.flags & ts.SymbolFlags.Alias ? this.checker.getAliasedSymbol(symbol) : symbol;
  }

  declaredType(symbol: ts.Symbol): ts.Type {
    return this.checker.getDeclaredTypeOfSymbol(symbol);
  }

  /** The string texts of a union of string literals, or none when the type is anything else. */
  literalTexts(type: ts.Type): string[] | undefined {
    const members = type.isUnion() ? type.types : [type];
    const texts: string[] = [];
    for (const member of members) {
      if (!member.isStringLiteral()) return undefined;
      texts.push(member.value);
    }
    return texts;
  }

  /**
   * The order of a value set whose type is read off a constant list (`(typeof LIST)[number]`),
   * which says the order matters (sign-in states, sections); none for a plain union.
   */
  listedOrder(symbol: ts.Symbol): string[] | undefined {
    const declaration = symbol.declarations?.find(ts.isTypeAliasDeclaration);
    if (declaration === undefined) return undefined;
    let node: ts.TypeNode = declaration.type;
    if (!ts.isIndexedAccessTypeNode(node)) return undefined;
    node = node.objectType;
    while (ts.isParenthesizedTypeNode(node)) node = node.type;
    if (!ts.isTypeQueryNode(node)) return undefined;
    const listSymbol = this.checker.getSymbolAtLocation(node.exprName);
    if (listSymbol === undefined) return undefined;
    const listType = this.checker.getTypeOfSymbol(this.resolved(listSymbol));
    if (!this.checker.isTupleType(listType)) return undefined;
    const elements = this.checker.getTypeArguments(listType as ts.TypeReference);
    return elements.map((element) => (element.isStringLiteral() ? element.value : "?"));
  }

  /** A type in the contract's words: "string", "number", "boolean", "void", a record or value set name, "T[]". */
  describe(type: ts.Type): string {
    if (type.flags & ts.TypeFlags.Void) return "void";
    const defined = this.withoutUndefined(type);
    if (defined.flags & ts.TypeFlags.String) return "string";
    if (defined.flags & ts.TypeFlags.Number) return "number";
    if (defined.flags & (ts.TypeFlags.Boolean | ts.TypeFlags.BooleanLiteral)) return "boolean";
    if (defined.isUnion() && defined.types.every((member) => member.flags & ts.TypeFlags.BooleanLiteral)) return "boolean";
    if (this.checker.isArrayType(defined)) {
      const [element] = this.checker.getTypeArguments(defined as ts.TypeReference);
      return `${element === undefined ? "unknown" : this.describe(element)}[]`;
    }
    const texts = this.literalTexts(defined);
    if (texts !== undefined) return valueSetOf(texts) ?? texts.map((text) => JSON.stringify(text)).join(" | ");
    const named = [defined.aliasSymbol?.getName(), defined.getSymbol()?.getName()].find(
      (name) => name !== undefined && (name in DUMP.records || name === "AbortSignal"),
    );
    if (named !== undefined) return named;
    const [signature, ...more] = defined.getCallSignatures();
    if (signature !== undefined && more.length === 0) {
      const parameters = signature.getParameters().map((p) => this.describe(this.checker.getTypeOfSymbol(p)));
      const result = this.describe(signature.getReturnType());
      if (parameters.length === 1 && parameters[0] === "AuthProgress" && result === "void") return "ProgressCallback";
    }
    return this.checker.typeToString(defined);
  }

  /** An optional member's or argument's type without the `undefined` that optionality adds. */
  private withoutUndefined(type: ts.Type): ts.Type {
    return this.checker.getNonNullableType(type);
  }

  properties(type: ts.Type): Array<{ name: string; optional: boolean; type: string }> {
    return this.checker.getPropertiesOfType(type).map((property) => ({
      name: property.getName(),
      optional: (property.flags & ts.SymbolFlags.Optional) !== 0,
      type: this.describe(this.checker.getTypeOfSymbol(property)),
    }));
  }

  classDeclaration(path: string, name: string): ts.ClassDeclaration | undefined {
    return this.sourceFile(path).statements.find(
      (statement): statement is ts.ClassDeclaration => ts.isClassDeclaration(statement) && statement.name?.text === name,
    );
  }

  parameterType(parameter: ts.ParameterDeclaration): string {
    return this.describe(this.checker.getTypeAtLocation(parameter));
  }

  /** The type a method's promise settles with. */
  settledType(method: ts.MethodDeclaration): string {
    const signature = this.checker.getSignatureFromDeclaration(method);
    if (signature === undefined) return "unknown";
    const result = signature.getReturnType();
    const isPromise = result.getSymbol()?.getName() === "Promise";
    const [promised] = isPromise ? this.checker.getTypeArguments(result as ts.TypeReference) : [];
    return promised === undefined ? `not a promise: ${this.checker.typeToString(result)}` : this.describe(promised);
  }

  /** Property names of a constant object (the session adapter's forwarded list). */
  constantKeys(path: string, name: string): string[] | undefined {
    const symbol = this.exportsOrLocals(path).get(name);
    if (symbol === undefined) return undefined;
    return this.checker.getPropertiesOfType(this.checker.getTypeOfSymbol(symbol)).map((p) => p.getName());
  }

  /** A file's top-level declarations by name, exported or not. */
  exportsOrLocals(path: string): Map<string, ts.Symbol> {
    const out = new Map<string, ts.Symbol>();
    const file = this.sourceFile(path);
    for (const symbol of this.checker.getSymbolsInScope(file, ts.SymbolFlags.Variable | ts.SymbolFlags.TypeAlias)) {
      if (symbol.declarations?.some((d) => d.getSourceFile() === file)) out.set(symbol.getName(), symbol);
    }
    return out;
  }
}

/** The value set whose texts are exactly these, whatever their order. */
function valueSetOf(texts: string[]): string | undefined {
  const wanted = [...texts].sort().join("|");
  return Object.keys(DUMP.valueSets).find((name) => [...(DUMP.valueSets[name] ?? [])].sort().join("|") === wanted);
}

/** C++ tells integers from other numbers; TypeScript has `number` for both. */
function sameType(cpp: string, typescript: string): boolean {
  return cpp.replace(/\binteger\b/g, "number") === typescript;
}

function sameSet(a: readonly string[], b: readonly string[]): boolean {
  return [...a].sort().join("|") === [...b].sort().join("|");
}

// ---- The comparisons ---------------------------------------------------------------------------

function recordDrift(side: TypeScriptSide, dump: ContractDump): string[] {
  const differences: string[] = [];
  const exported = side.exports(FILES.index);
  for (const [record, fields] of Object.entries(dump.records)) {
    const symbol = exported.get(record);
    if (symbol === undefined) {
      differences.push(`record ${record}: in C++, but types.ts exports no type of that name`);
      continue;
    }
    const properties = new Map(side.properties(side.declaredType(symbol)).map((p) => [p.name, p]));
    for (const field of fields) {
      const property = properties.get(field.name);
      if (property === undefined) {
        differences.push(`record ${record}: member "${field.name}" (${field.type}) is in C++ but not in types.ts`);
        continue;
      }
      properties.delete(field.name);
      if (property.optional !== field.optional) {
        const said = (optional: boolean): string => (optional ? "optional" : "required");
        differences.push(`record ${record}: member "${field.name}" is ${said(field.optional)} in C++ but ${said(property.optional)} in types.ts`);
      }
      if (!sameType(field.type, property.type)) {
        differences.push(`record ${record}: member "${field.name}" is ${field.type} in C++ but ${property.type} in types.ts`);
      }
    }
    for (const extra of properties.values()) {
      differences.push(`record ${record}: member "${extra.name}" (${extra.type}) is in types.ts but not in C++`);
    }
  }
  // A type the interface declares as contract that the engine never sends is drift as well.
  for (const [name, symbol] of side.exports(FILES.types)) {
    if (!(symbol.flags & (ts.SymbolFlags.Interface | ts.SymbolFlags.TypeAlias))) continue;
    if (!(name in dump.records) && !(name in dump.valueSets)) {
      differences.push(`type ${name}: declared in types.ts but neither a record nor a value set of the C++ contract`);
    }
  }
  return differences;
}

function valueSetDrift(side: TypeScriptSide, dump: ContractDump): string[] {
  const differences: string[] = [];
  const exported = side.exports(FILES.index);
  for (const [name, values] of Object.entries(dump.valueSets)) {
    const symbol = exported.get(name);
    if (symbol === undefined || !(symbol.flags & ts.SymbolFlags.TypeAlias)) {
      differences.push(`value set ${name}: in C++ (${values.join(", ")}), but the router module exports no type of that name`);
      continue;
    }
    const texts = side.literalTexts(side.declaredType(symbol));
    if (texts === undefined) {
      differences.push(`value set ${name}: the TypeScript type is not a union of texts`);
      continue;
    }
    const missing = values.filter((value) => !texts.includes(value));
    const extra = texts.filter((text) => !values.includes(text));
    if (missing.length > 0) differences.push(`value set ${name}: ${missing.join(", ")} in C++ but not in TypeScript`);
    if (extra.length > 0) differences.push(`value set ${name}: ${extra.join(", ")} in TypeScript but not in C++`);
    const order = side.listedOrder(symbol);
    if (missing.length === 0 && extra.length === 0 && order !== undefined && order.join("|") !== values.join("|")) {
      differences.push(`value set ${name}: ordered ${values.join(", ")} in C++ but ${order.join(", ")} in TypeScript`);
    }
  }
  return differences;
}

/** The `this.call`/`this.cancellable` request inside a method: the operation name and the argument list it sends. */
function sentRequest(method: ts.MethodDeclaration): { op: string; sent: number } | undefined {
  let found: { op: string; sent: number } | undefined;
  const visit = (node: ts.Node): void => {
    if (found !== undefined) return;
    if (
      ts.isCallExpression(node) &&
      ts.isPropertyAccessExpression(node.expression) &&
      node.expression.expression.kind === ts.SyntaxKind.ThisKeyword &&
      ["call", "cancellable", "send"].includes(node.expression.name.text)
    ) {
      const [op, list] = node.arguments;
      if (op !== undefined && ts.isStringLiteral(op)) {
        found = { op: op.text, sent: list !== undefined && ts.isArrayLiteralExpression(list) ? list.elements.length : 0 };
        return;
      }
    }
    ts.forEachChild(node, visit);
  };
  if (method.body !== undefined) visit(method.body);
  return found;
}

function isPublic(member: ts.ClassElement): boolean {
  const modifiers = ts.canHaveModifiers(member) ? (ts.getModifiers(member) ?? []) : [];
  const hidden = modifiers.some((m) => m.kind === ts.SyntaxKind.PrivateKeyword || m.kind === ts.SyntaxKind.ProtectedKeyword);
  return !hidden && !(member.name !== undefined && ts.isPrivateIdentifier(member.name));
}

function operationDrift(side: TypeScriptSide, dump: ContractDump): string[] {
  const differences: string[] = [];
  const adapter = side.classDeclaration(FILES.adapter, "RouterAdapter");
  if (adapter === undefined) return ["routerAdapter.ts declares no RouterAdapter class"];
  const methods = new Map<string, ts.MethodDeclaration>();
  for (const member of adapter.members) {
    if (ts.isMethodDeclaration(member) && ts.isIdentifier(member.name) && isPublic(member)) {
      methods.set(member.name.text, member);
    }
  }
  for (const operation of dump.operations) {
    const where = `operation ${operation.name}`;
    if (operation.name === ADDRESS_OPERATION) {
      const setter = adapter.members.find(
        (member) => ts.isSetAccessorDeclaration(member) && ts.isIdentifier(member.name) && member.name.text === "gatewayIp",
      );
      if (setter === undefined) differences.push(`${where}: in C++, but RouterAdapter has no gatewayIp setter`);
      continue;
    }
    const method = methods.get(operation.name);
    if (method === undefined) {
      differences.push(`${where}: in C++, but RouterAdapter in routerAdapter.ts has no such method`);
      continue;
    }
    methods.delete(operation.name);
    const parameters = method.parameters;
    if (parameters.length !== operation.arguments.length) {
      differences.push(`${where}: takes ${operation.arguments.length} argument(s) in C++ but ${parameters.length} in routerAdapter.ts`);
    }
    const required = parameters.filter((p) => p.questionToken === undefined && p.initializer === undefined).length;
    if (required !== operation.required) {
      differences.push(`${where}: requires ${operation.required} argument(s) in C++ but ${required} in routerAdapter.ts`);
    }
    operation.arguments.forEach((argument, index) => {
      const parameter = parameters[index];
      if (parameter === undefined) return;
      const cppType = argument.type.replace(/\?$/, "");
      const tsType = side.parameterType(parameter);
      if (!sameType(cppType, tsType)) {
        differences.push(`${where}: argument ${index + 1} (${argument.name}) is ${argument.type} in C++ but ${tsType} in routerAdapter.ts`);
      }
      if (argument.type.endsWith("?") && parameter.questionToken === undefined && parameter.initializer === undefined) {
        differences.push(`${where}: argument ${index + 1} (${argument.name}) may be absent in C++ but is required in routerAdapter.ts`);
      }
    });
    const result = side.settledType(method);
    if (!sameType(operation.result, result)) {
      differences.push(`${where}: answers ${operation.result} in C++ but ${result} in routerAdapter.ts`);
    }
    const request = sentRequest(method);
    const travelling = operation.arguments.filter((a) => !LOCAL_ARGUMENT_TYPES.has(a.type.replace(/\?$/, ""))).length;
    if (request === undefined) {
      differences.push(`${where}: routerAdapter.ts never sends it to the engine`);
    } else {
      if (request.op !== operation.name) differences.push(`${where}: routerAdapter.ts sends it as "${request.op}"`);
      if (request.sent !== travelling) {
        differences.push(`${where}: the engine takes ${travelling} argument(s) over the channel but routerAdapter.ts sends ${request.sent}`);
      }
    }
  }
  for (const name of methods.keys()) {
    if (!ADAPTER_OWN_MEMBERS.has(name)) {
      differences.push(`operation ${name}: RouterAdapter in routerAdapter.ts has it, the C++ contract does not`);
    }
  }
  return differences;
}

function forwardedDrift(side: TypeScriptSide, dump: ContractDump): string[] {
  const differences: string[] = [];
  const forwarded = side.constantKeys(FILES.session, "FORWARDED");
  const ownAlias = side.exportsOrLocals(FILES.session).get("OwnMembers");
  const own = ownAlias === undefined ? undefined : side.literalTexts(side.declaredType(ownAlias));
  if (forwarded === undefined || own === undefined) {
    return ["sessionRouterAdapter.ts no longer declares FORWARDED and OwnMembers"];
  }
  const operations = dump.operations.map((o) => o.name).filter((name) => name !== ADDRESS_OPERATION);
  for (const name of operations) {
    if (!forwarded.includes(name) && !own.includes(name)) {
      differences.push(`operation ${name}: in C++, but the session adapter neither forwards it nor provides it`);
    }
  }
  for (const name of forwarded) {
    if (!operations.includes(name)) {
      differences.push(`operation ${name}: the session adapter forwards it, the C++ contract has no such operation`);
    }
  }
  return differences;
}

/** The text a class assigns to `this.name`, as written in its constructor. */
function assignedName(declaration: ts.ClassDeclaration): string | undefined {
  let found: string | undefined;
  const visit = (node: ts.Node): void => {
    if (
      found === undefined &&
      ts.isBinaryExpression(node) &&
      node.operatorToken.kind === ts.SyntaxKind.EqualsToken &&
      ts.isPropertyAccessExpression(node.left) &&
      node.left.expression.kind === ts.SyntaxKind.ThisKeyword &&
      node.left.name.text === "name" &&
      ts.isStringLiteral(node.right)
    ) {
      found = node.right.text;
    }
    ts.forEachChild(node, visit);
  };
  declaration.members.filter(ts.isConstructorDeclaration).forEach(visit);
  return found;
}

function errorDrift(side: TypeScriptSide, dump: ContractDump): string[] {
  const differences: string[] = [];
  const exported = side.exports(FILES.errors);
  const family = new Map<string, ts.ClassDeclaration>();
  for (const [name, symbol] of exported) {
    const declaration = symbol.declarations?.find(ts.isClassDeclaration);
    if (declaration === undefined || name === "AdapterException") continue;
    const base = side.declaredType(symbol).getBaseTypes() ?? [];
    const inFamily = (types: ts.BaseType[]): boolean =>
      types.some((t) => t.getSymbol()?.getName() === "AdapterException" || inFamily(t.getBaseTypes() ?? []));
    if (inFamily(base)) family.set(name, declaration);
  }
  for (const name of dump.errors.adapter) {
    if (!family.has(name)) {
      differences.push(`error ${name}: in C++, but errors.ts has no AdapterException class of that name`);
    }
  }
  for (const [name, declaration] of family) {
    if (!dump.errors.adapter.includes(name)) {
      differences.push(`error ${name}: errors.ts has it, the C++ error family does not`);
    }
    // The engine sends the class name; the rebuilt error must carry the same one.
    const assigned = assignedName(declaration);
    if (assigned !== name) differences.push(`error ${name}: errors.ts names its instances "${assigned ?? "(nothing)"}"`);
  }
  const nameAlias = exported.get("AdapterExceptionName");
  const listed = nameAlias === undefined ? undefined : side.literalTexts(side.declaredType(nameAlias));
  if (listed === undefined) {
    differences.push("errors.ts exports no AdapterExceptionName union");
  } else if (!sameSet(listed, dump.errors.adapter)) {
    const [typescript, cpp] = [listed, dump.errors.adapter].map((names) => [...names].sort().join(", "));
    differences.push(`AdapterExceptionName lists ${typescript} but C++ has ${cpp}`);
  }
  for (const name of dump.errors.plain) {
    if (family.has(name)) {
      differences.push(`error ${name}: a plain error in C++, but errors.ts rebuilds it as a member of the family`);
    }
  }
  return differences;
}

function contractDrift(program: ts.Program, dump: ContractDump = DUMP): string[] {
  const side = new TypeScriptSide(program);
  return [
    ...operationDrift(side, dump),
    ...forwardedDrift(side, dump),
    ...recordDrift(side, dump),
    ...valueSetDrift(side, dump),
    ...errorDrift(side, dump),
  ];
}

// ---- The check ---------------------------------------------------------------------------------

describe("the router contract as the interface declares it", () => {
  const side = new TypeScriptSide(routerProgram());

  it("offers every C++ operation with the same arguments and result", () => {
    expect(operationDrift(side, DUMP)).toEqual([]);
  });

  it("forwards every operation from the session adapter", () => {
    expect(forwardedDrift(side, DUMP)).toEqual([]);
  });

  it("declares every record with the same members", () => {
    expect(recordDrift(side, DUMP)).toEqual([]);
  });

  it("declares every value set with the same texts", () => {
    expect(valueSetDrift(side, DUMP)).toEqual([]);
  });

  it("rebuilds every error of the C++ family by its name", () => {
    expect(errorDrift(side, DUMP)).toEqual([]);
  });
});

// The check is only worth its silence if it speaks up: each case changes one side and expects the
// difference to be named.
describe("the contract drift check", () => {
  const source = (path: string): string => readFileSync(path, "utf8");
  const edit = (path: string, from: string, to: string): Record<string, string> => {
    const text = source(path);
    if (!text.includes(from)) throw new Error(`${path} no longer contains ${from}`);
    return { [path]: text.replace(from, to) };
  };

  it.each([
    {
      change: "a member only TypeScript has",
      files: edit(FILES.types, "  apInstId?: string;\n", "  apInstId?: string;\n  channel: number;\n"),
      expected: 'record WifiNetwork: member "channel" (number) is in types.ts but not in C++',
    },
    {
      change: "a member made required",
      files: edit(FILES.types, "  isp?: string;", "  isp: string;"),
      expected: 'record RouterInfo: member "isp" is optional in C++ but required in types.ts',
    },
    {
      change: "a value set missing a text",
      files: edit(FILES.types, '"open" | "wep" |', '"open" |'),
      expected: "value set Security: wep in C++ but not in TypeScript",
    },
    {
      change: "sign-in states in another order",
      files: edit(FILES.types, '  "connecting",\n  "loadingForm",', '  "loadingForm",\n  "connecting",'),
      expected:
        "value set AuthProgress: ordered connecting, loadingForm, verifying, submittingCredentials, rehydratingSession " +
        "in C++ but loadingForm, connecting, verifying, submittingCredentials, rehydratingSession in TypeScript",
    },
    {
      change: "an argument of another type",
      files: edit(FILES.adapter, "setIdleTimeout(minutes: number)", "setIdleTimeout(minutes: string)"),
      expected: "operation setIdleTimeout: argument 1 (minutes) is integer in C++ but string in routerAdapter.ts",
    },
    {
      change: "an argument left out of the request",
      files: edit(FILES.adapter, 'this.call("setSsidHidden", [band, hidden])', 'this.call("setSsidHidden", [band])'),
      expected: "operation setSsidHidden: the engine takes 2 argument(s) over the channel but routerAdapter.ts sends 1",
    },
    {
      change: "an error named after another class",
      files: edit(FILES.errors, 'this.name = "RouterUnreachableException"', 'this.name = "RouterUnreachable"'),
      expected: 'error RouterUnreachableException: errors.ts names its instances "RouterUnreachable"',
    },
  ])("notices $change", ({ files, expected }) => {
    expect(contractDrift(routerProgram(files))).toContain(expected);
  });

  it("notices a member only C++ has", () => {
    const dump: ContractDump = structuredClone(DUMP);
    dump.records.DmzConfig?.push({ name: "leaseSeconds", type: "integer", optional: false });
    expect(recordDrift(side(), dump)).toEqual([
      'record DmzConfig: member "leaseSeconds" (integer) is in C++ but not in types.ts',
    ]);
  });

  it("notices an operation only C++ has", () => {
    const dump: ContractDump = structuredClone(DUMP);
    dump.operations.push({ name: "getLedEnabled", arguments: [], required: 0, result: "boolean" });
    expect(operationDrift(side(), dump)).toEqual([
      "operation getLedEnabled: in C++, but RouterAdapter in routerAdapter.ts has no such method",
    ]);
    expect(forwardedDrift(side(), dump)).toEqual([
      "operation getLedEnabled: in C++, but the session adapter neither forwards it nor provides it",
    ]);
  });

  let unchanged: TypeScriptSide | undefined;
  function side(): TypeScriptSide {
    unchanged ??= new TypeScriptSide(routerProgram());
    return unchanged;
  }
});
