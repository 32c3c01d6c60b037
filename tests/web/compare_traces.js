// Runs the desktop build's trace and the WebAssembly build's trace with the
// same seeds and fails on the first character that differs, listing every
// case (settings, field mode, tick count) whose texts or lines differ.
//   node compare_traces.js NATIVE_TRACE "NODE_COMMAND WASM_TRACE"
// Equal bits need the model's own correctly rounded cos, exp and atan: the C
// libraries of glibc and emscripten differ in the last bit now and then.
'use strict';
const {execFileSync} = require('node:child_process');

const [nativeTrace, wasmCommand] = process.argv.slice(2);
const SEEDS = [1, 2, 3, 4];
const CASES_PER_SEED = 250;

function run(command, seed) {
  const [program, ...args] = command.split(' ');
  return execFileSync(program, [...args, String(seed), String(CASES_PER_SEED)],
                      {maxBuffer: 1 << 30, encoding: 'utf8'}).split('\n');
}

// The blocks of a trace, one per case or run tick, each with its header.
function blocks(lines) {
  const result = [];
  for (const line of lines) {
    if (line.startsWith('case ') || line.startsWith('run tick ') || result.length === 0)
      result.push({header: line, lines: []});
    result[result.length - 1].lines.push(line);
  }
  return result;
}

let compared = 0;
const mismatches = [];
for (const seed of SEEDS) {
  const native = blocks(run(nativeTrace, seed));
  const wasm = blocks(run(wasmCommand, seed));
  if (native.length !== wasm.length)
    mismatches.push(`seed ${seed}: ${native.length} cases from the desktop build, ${wasm.length} from WebAssembly`);
  for (let i = 0; i < Math.min(native.length, wasm.length); ++i) {
    compared += 1;
    const a = native[i].lines;
    const b = wasm[i].lines;
    const at = a.findIndex((line, j) => line !== b[j]);
    if (at < 0 && a.length === b.length) continue;
    const where = at < 0 ? a.length : at;
    mismatches.push(`seed ${seed} ${native[i].header}\n  desktop: ${a[where]}\n  wasm:    ${b[where]}`);
  }
}

console.log(`${compared} cases and ticks compared, ${mismatches.length} differ`);
if (mismatches.length > 0) {
  console.log(mismatches.join('\n'));
  process.exit(1);
}
