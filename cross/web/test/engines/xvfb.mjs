// A private X display for a browser that needs one (WebKitGTK's MiniBrowser has no headless
// mode): Xvfb picks a free display number itself and says which. Throws EngineUnavailable,
// with the reason, when it cannot be had.
import { spawn } from 'node:child_process';
import { EngineUnavailable } from './common.mjs';

export async function startXvfb({ width = 1280, height = 1024 } = {}) {
  // -displayfd: Xvfb writes the display it chose to that descriptor once it accepts clients.
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new EngineUnavailable(`Xvfb did not start within 20 s: ${errors.trim()}`)), 20000);
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${text.trim()}`);
      }
    });
    child.on('error', (e) => {
      clearTimeout(timer);
      reject(new EngineUnavailable(`no Xvfb to give the browser a display (${e.code}): install Debian's xvfb`));
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new EngineUnavailable(`Xvfb ended (${code}): ${errors.trim()}`));
    });
  }).catch((e) => {
    if (child.exitCode === null) child.kill('SIGKILL');
    throw e;
  });
  return {
    display,
    async stop() {
      if (child.exitCode !== null) return;
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGTERM');
      await ended;
    },
  };
}
