// node --liftoff-only check_build_script.mjs MODULES_DIR SCRIPT.ps1 [PARAMETER...]
// Parses the PowerShell script with the tree-sitter PowerShell grammar and fails
// on any syntax error, or when a named parameter is not declared in the
// script's own param block.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, scriptPath, ...wanted] = process.argv.slice(2);
if (!existsSync(join(modules, 'web-tree-sitter', 'tree-sitter.js'))) {
  console.log(`FAIL: no PowerShell grammar in ${modules}: run scripts/setup`);
  process.exit(1);
}
const { Parser, Language } = await import(pathToFileURL(join(modules, 'web-tree-sitter', 'tree-sitter.js')).href);
await Parser.init();
const language = await Language.load(join(modules, 'tree-sitter-powershell', 'tree-sitter-powershell.wasm'));
const parser = new Parser();
parser.setLanguage(language);
const tree = parser.parse(readFileSync(scriptPath, 'utf8'));

const failures = [];
const fail = (text) => { console.log(`FAIL: ${text}`); failures.push(text); };

const broken = [];
const walk = (node) => {
  if (node.isError || node.isMissing) broken.push(node);
  for (const child of node.children) walk(child);
};
walk(tree.rootNode);
let syntaxOk = broken.length === 0 && !tree.rootNode.hasError;
for (const node of broken.slice(0, 10)) {
  fail(`syntax error at line ${node.startPosition.row + 1}, column ${node.startPosition.column + 1}: ${node.isMissing ? 'missing ' + node.type : JSON.stringify(node.text.slice(0, 60))}`);
}
if (tree.rootNode.hasError && broken.length === 0) fail('the parse tree has errors');

// Only the script's own param block counts, not those of its functions.
const block = tree.rootNode.children.find((child) => child.type === 'param_block');
const declared = new Set();
if (block) {
  for (const parameter of block.descendantsOfType('script_parameter')) {
    const variable = parameter.children.find((child) => child.type === 'variable');
    if (variable) declared.add(variable.text.replace(/^\$/, '').toLowerCase());
  }
} else {
  fail('the script declares no param block');
}
let missing = 0;
for (const name of wanted) {
  if (!declared.has(name.toLowerCase())) {
    fail(`parameter -${name} is not declared`);
    missing++;
  }
}
console.log(`${scriptPath}: parameters ${[...declared].join(', ') || '(none)'}`);
// One check for the syntax, one for each parameter asked for.
const failed = (syntaxOk ? 0 : 1) + missing;
console.log(`${wanted.length + 1 - failed} passed, ${failed} failed`);
process.exitCode = failures.length === 0 ? 0 : 1;
